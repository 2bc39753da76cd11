/*
 * Keeps a table of named operations and answers lookups in it. Register appends to the current
 * engine's list, Find walks that list from the back past entries whose owner is gone, and both Has
 * and Call rest on Find. ReadField turns content JSON into the name and argument that Call takes.
 */
#include "platform/core/Operations.h"

#include <cmath>
#include <unordered_set>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bm {

// Rounds to the nearest whole number, halves away from zero: 0.9999 gives 1 where a plain cast
// would give 0, and -2.5 gives -3.
int OperationArg::Int() const { return static_cast<int>(std::lround(number)); }

bool ReadField(const Json& j, OperationCall& out, std::string& expected) {
  expected = "a call {\"call\": \"Name\", \"arg\": value}";
  if (j.is_string()) {  // "StopShip" alone: a call without argument
    out = {j.get<std::string>(), {}};
    return !out.call.empty();
  }
  if (!j.is_object()) return false;
  auto name = j.find("call");
  if (name == j.end() || !name->is_string() || name->get<std::string>().empty()) return false;
  // An unknown key fails the read, so a misspelt "arg" is not taken for a call without argument.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "call" && it.key() != "arg") return false;
  // Built aside, so a bad "arg" leaves `out` untouched.
  OperationCall c{name->get<std::string>(), {}};
  if (auto arg = j.find("arg"); arg != j.end()) {
    if (arg->is_boolean()) c.arg.number = arg->get<bool>() ? 1.0f : 0.0f;
    else if (arg->is_number()) c.arg.number = arg->get<float>();
    else if (arg->is_string()) c.arg.text = arg->get<std::string>();
    else return false;
  }
  out = std::move(c);
  return true;
}

namespace {

struct Entry {
  std::string name;
  Ref<Component> owner;
  Operation operation;
};

// One table per engine, so tests do not see each other's operations.
class OperationTable : public EngineSystem {
 public:
  std::vector<Entry> entries;  // registration order; the newest live one answers
  std::unordered_set<std::string> reported;
};

OperationTable& Table() { return Engine::Current().System<OperationTable>(); }

}  // namespace

namespace Operations {

void Register(Component& owner, std::string name, Operation operation) {
  auto& entries = Table().entries;
  // Drops entries of destroyed owners, whatever their name. The rest keep their order, which Find
  // depends on.
  std::erase_if(entries, [](const Entry& e) { return !e.owner; });
  entries.push_back({std::move(name), Ref<Component>(&owner), std::move(operation)});
}

// The result points into the vector, so it is good only until the next Register.
static const Entry* Find(std::string_view name) {
  auto& entries = Table().entries;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (it->name == name && it->owner) return &*it;
  return nullptr;
}

bool Has(std::string_view name) { return Find(name) != nullptr; }

bool Call(std::string_view name, const OperationArg& arg) {
  const Entry* e = Find(name);
  if (!e) {
    if (Table().reported.insert(std::string(name)).second)
      LogWarning("operation \"", name, "\" is not offered by anything in this scene");
    return false;
  }
  // Copied: the operation may register or destroy others (and move the table).
  Operation op = e->operation;
  op(arg);
  return true;
}

}  // namespace Operations
}  // namespace bm
