#pragma once
// Frame times of a page session: update (steps), draw list and render, in milliseconds, summarised
// as median, 95th and 99th percentile, worst, and frames over a 60 fps frame.

#include <string>
#include <vector>

namespace web {

class FrameStats {
  public:
    void addUpdate(double ms) { update_.push_back(ms); }  // one frame's steps
    void addDraw(double listMs, double renderMs) {        // one frame's draw list and render
        list_.push_back(listMs);
        render_.push_back(renderMs);
    }
    // {"frames":N,"update":{...},"drawList":{...},"render":{...},"total":{...}} with median, p95, p99,
    // worst and over16_7 in each.
    std::string summary() const;

  private:
    std::vector<double> update_, list_, render_;
};

}  // namespace web
