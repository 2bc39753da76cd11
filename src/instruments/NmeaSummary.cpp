// The instruments feed in the run summary: how many sentences went out, and what
// the AIS reports last said of each traffic ship (null without a feed), so a check
// can hold a chart plotter's decoding against the game.
#include "instruments/NmeaFeed.h"
#include "platform/core/GameObject.h"
#include "platform/core/SummaryFields.h"

namespace bm {

BM_SUMMARY_FIELD(nmeaSentences, [](const Engine&) -> Json {
  const NmeaFeed* feed = FindObjectOfType<NmeaFeed>();
  return feed ? Json(feed->sentenceCount()) : Json();
})

BM_SUMMARY_FIELD(aisTargets, [](const Engine&) -> Json {
  const NmeaFeed* feed = FindObjectOfType<NmeaFeed>();
  if (!feed) return Json();
  Json list = Json::array();
  for (const NmeaFeed::Target& t : feed->targets()) {
    if (!t.ship || t.name.empty()) continue;
    list.push_back({{"mmsi", t.mmsi}, {"name", t.name}, {"position", {t.x, t.z}},
                    {"speedKnots", t.speedKnots}, {"course", t.course}});
  }
  return list;
})

}  // namespace bm
