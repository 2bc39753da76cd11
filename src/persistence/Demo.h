#pragma once
// A diagnostic listener of the connection check: CheckInternetConn() starts a
// check and logs its answer ("Internet is Available" / "Internet is not
// Available"); it stops listening when its object is disabled.
#include "platform/core/ComponentRegistry.h"

namespace bm {

class Demo : public Component {
  BM_COMPONENT(Demo)
 public:
  template <class V>
  void VisitFields(V&) {}

  void CheckInternetConn();
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void MyListener(bool internetAvailable);
};

}  // namespace bm
