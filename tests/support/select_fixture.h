#pragma once
// A headless app showing the song selection: covers read back as song numbers, swipes on the screen.

#include <cstdio>
#include <vector>

#include "engine/stage/stage.h"
#include "tests/support/app_fixture.h"
#include "tiles/select_qu_scene.h"

namespace testing_support {

class SelectionTest : public AppTest {
  protected:
    // The song selection with `song` centred, as the running scene.
    tiles::SelectQuScene* enter(int song = 1) {
        store().setInt("last_select_music_index", song);
        store().flush();
        engine::Stage::instance().replaceScene(tiles::SelectQuScene::createScene());
        engine::Stage::instance().step(0);
        return selection();
    }

  public:
    // The running song selection, or null.
    static tiles::SelectQuScene* selection() { return runningLayer<tiles::SelectQuScene>(); }
    // The songs of the covers, left to right.
    static std::vector<int> coverSongs() {
        std::vector<int> songs;
        for (auto& cover : selection()->getCovers()) {
            int song = 0;
            std::sscanf(cover->getNormalPicture().c_str(), "picture/SelectQu/music_%d.png", &song);
            songs.push_back(song);
        }
        return songs;
    }

  protected:
    // A drag on the screen away from every button, over 0.1 s.
    void drag(engine::Vec2 delta) { driver->swipe({270, 600}, engine::Vec2(270, 600) + delta, 0.1); }
};

}  // namespace testing_support
