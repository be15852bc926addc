// A host of the game library in a few lines: point the engine at the assets and a writable folder,
// launch the app, step one frame and build what it draws. Prints the first screen's name.

#include <cstdio>
#include <string>

#include "engine/files/files.h"
#include "engine/node/scene.h"
#include "engine/render/draw_list.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "shell/app_delegate.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: first_frame DATA_DIR\n");
        return 2;
    }
    auto& files = engine::Files::instance();
    files.setAssetRoot(BRISKO_ASSETS);
    files.setWritablePath(argv[1]);
    engine::SettingsStore::instance().open(files.writablePath() + "settings.db");

    app::BriskoApp app;
    if (!app.onLaunch()) return 1;
    auto& stage = engine::Stage::instance();
    stage.step(1.f / 60);
    engine::DrawList list;
    stage.buildDrawList(list);

    engine::Scene* scene = stage.getRunningScene();
    std::string first = "(none)";
    if (scene && !scene->getChildren().empty()) first = scene->getChildren().front()->getName();
    std::printf("first frame: %s, %zu draw commands\n", first.c_str(), list.size());
    stage.reset();
    engine::SettingsStore::instance().close();
    return list.size() > 0 ? 0 : 1;
}
