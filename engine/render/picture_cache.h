#pragma once
// Decoded pictures of a back end, kept within a byte budget. Before a frame is drawn, every picture
// its list draws is decoded (at most once a frame); then, while the pictures held pass the budget,
// those that neither this frame draws nor any node of the running scene uses are dropped, least
// recently drawn first. A dropped picture is decoded again when it is drawn again. Pictures the
// scene uses stay even past the budget, so a small budget costs decodes, never a wrong frame.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

class Node;

// The pictures the nodes from root down show, visible or not.
void collectPictures(const Node& root, std::unordered_set<std::string>& out);
// The pictures of the stage's running scene (none when there is no scene).
void runningScenePictures(std::unordered_set<std::string>& out);
// The bytes a picture holds once decoded, from its measured size; 0 when it cannot be read.
size_t measuredPictureBytes(const std::string& assetPath);

constexpr size_t kDefaultPictureBudget = size_t{24} << 20;

template <class Texture>
class PictureCache {
  public:
    struct Picture {
        Texture texture{};  // empty when the picture cannot be read (kept, so it is tried once)
        int width = 0, height = 0;
    };
    using Decode = std::function<Picture(const std::string& assetPath)>;
    using Release = std::function<void(Texture)>;
    using InUse = std::function<void(std::unordered_set<std::string>&)>;
    using Measure = std::function<size_t(const std::string& assetPath)>;

    PictureCache(Decode decode, Release release) : decode_(std::move(decode)), release_(std::move(release)) {}
    ~PictureCache() { clear(); }
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    void setBudget(size_t bytes) { budget_ = bytes; }
    size_t budget() const { return budget_; }
    // Where the pictures nodes still use come from; without it only this frame's are kept.
    void setInUse(InUse inUse) { inUse_ = std::move(inUse); }
    // The bytes a picture will hold once decoded (0 when unknown): room is made before it is decoded,
    // so the pictures held never pass the budget by the one coming in. A back end whose decoder's
    // buffer and texture both live while a picture uploads makes room for two copies of it.
    void setMeasure(Measure measure, size_t copiesWhileDecoding = 1) {
        measure_ = std::move(measure);
        copiesWhileDecoding_ = copiesWhileDecoding;
    }

    // Before a frame: marks what the list draws, then decodes what is missing, trimming to the budget
    // after each decode, so a new screen's pictures replace the last one's instead of joining them.
    void prepare(const DrawList& list) {
        ++frame_;
        std::vector<const std::string*> missing;
        for (const DrawCommand& c : list.commands()) {
            if (c.kind != DrawCommand::Kind::Quad || c.picture.empty()) continue;
            auto it = entries_.find(c.picture);
            if (it != entries_.end()) {
                it->second.lastDrawn = frame_;
            } else {
                missing.push_back(&c.picture);
            }
        }
        used_.clear();
        usedKnown_ = false;
        trim();
        for (const std::string* path : missing) {
            if (entries_.count(*path)) continue;  // drawn twice in this frame
            trim(measure_ ? measure_(*path) * copiesWhileDecoding_ : 0);
            held(*path).lastDrawn = frame_;
            trim();
        }
    }
    // Drops pictures not drawn last frame nor used by the scene until `bytes` more would fit the budget:
    // room for a passing buffer of pixels (a screenshot) that should not push the process past it.
    void makeRoom(size_t bytes) {
        usedKnown_ = false;
        trim(bytes);
    }
    // Decodes a picture ahead of its first draw; false when it is held already.
    bool preload(const std::string& assetPath) {
        if (entries_.count(assetPath)) return false;
        held(assetPath).lastDrawn = frame_;
        return true;
    }
    // A picture prepared for this frame; null when it is not held.
    const Picture* find(const std::string& assetPath) const {
        auto it = entries_.find(assetPath);
        return it == entries_.end() ? nullptr : &it->second.picture;
    }
    // Frees every texture; what is drawn next is decoded again (a lost GPU context, shutdown).
    void clear() {
        for (auto& [path, e] : entries_)
            if (e.picture.texture) release_(e.picture.texture);
        entries_.clear();
        bytes_ = 0;
    }

    size_t bytes() const { return bytes_; }           // decoded pixels held, 4 bytes a pixel
    size_t count() const { return entries_.size(); }  // pictures held, failures included
    uint64_t decodes() const { return decodes_; }     // decodes so far
    uint64_t drops() const { return drops_; }         // pictures dropped so far

  private:
    struct Entry {
        Picture picture;
        size_t bytes = 0;
        uint64_t lastDrawn = 0;
    };

    Entry& held(const std::string& assetPath) {
        auto it = entries_.find(assetPath);
        if (it != entries_.end()) return it->second;
        Entry e;
        e.picture = decode_(assetPath);
        ++decodes_;
        if (e.picture.texture)
            e.bytes = static_cast<size_t>(e.picture.width) * static_cast<size_t>(e.picture.height) * 4;
        bytes_ += e.bytes;
        return entries_.emplace(assetPath, e).first->second;
    }

    // Drops pictures until those held and the incoming bytes fit the budget, or nothing more may go.
    void trim(size_t incoming = 0) {
        if (bytes_ + incoming <= budget_) return;
        if (!usedKnown_ && inUse_) inUse_(used_);  // once a frame, and only when over the budget
        usedKnown_ = true;
        std::vector<std::pair<uint64_t, const std::string*>> droppable;
        for (const auto& [path, e] : entries_)
            if (e.bytes > 0 && e.lastDrawn != frame_ && !used_.count(path))
                droppable.emplace_back(e.lastDrawn, &path);
        std::sort(droppable.begin(), droppable.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first < b.first : *a.second < *b.second;
        });
        for (const auto& [lastDrawn, path] : droppable) {
            if (bytes_ + incoming <= budget_) break;
            auto it = entries_.find(*path);
            release_(it->second.picture.texture);
            bytes_ -= it->second.bytes;
            ++drops_;
            entries_.erase(it);
        }
    }

    Decode decode_;
    Release release_;
    InUse inUse_;
    Measure measure_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_set<std::string> used_;  // what the scene's nodes use, this frame
    bool usedKnown_ = false;
    size_t copiesWhileDecoding_ = 1;
    size_t budget_ = kDefaultPictureBudget, bytes_ = 0;
    uint64_t frame_ = 0, decodes_ = 0, drops_ = 0;
};

}  // namespace engine
