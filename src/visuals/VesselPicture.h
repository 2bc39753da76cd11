#pragma once
// A vessel's portrait on an Image (a vessel button, the reward window's picture
// of each vessel): the image shows the picture "@vessel/<id>", which is asked for
// as the component is created. It is read from the picture cache while the
// vessel's model file is the one it was drawn from, and drawn from the model
// otherwise (see VesselPortrait.h), then kept. Until it is there the image shows
// nothing; headless runs never draw it.
//
//   {"type": "VesselPicture", "vessel": "greyhond"}   beside an Image
#include <string>
#include <string_view>

#include "platform/core/ComponentRegistry.h"

namespace bm {

class VesselPicture : public Component {
  BM_COMPONENT(VesselPicture)
 public:
  std::string vessel;  // the vessel id, "greyhond"

  template <class V>
  void VisitFields(V& v) {
    v("vessel", vessel);
  }

  void Awake() override;
};

// "@vessel/greyhond", the sprite that shows the vessel's portrait.
std::string VesselPictureName(std::string_view vessel);

// Asks for the vessel's portrait (once; later asks change nothing).
void AskVesselPicture(const std::string& vessel);

}  // namespace bm
