#pragma once
// The launched app with the falling blocks screens opened directly or from the hall, and a player
// that steers each piece to a chosen place through the on-screen buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "blocks/elsfk_background_board.h"
#include "blocks/elsfk_games_scence.h"
#include "blocks/elsfk_globals.h"
#include "blocks/elsfk_tetromino.h"
#include "blocks/row_rules.h"
#include "engine/node/scene.h"
#include "engine/stage/stage.h"
#include "tests/support/app_fixture.h"

namespace blocks_screens {

class ScreensTest : public testing_support::AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        launch();
    }

    engine::Stage& stage() { return engine::Stage::instance(); }
    // The running scene's first child's name (the screen layer it holds).
    std::string screen() {
        engine::Scene* s = stage().getRunningScene();
        if (!s || s->getChildren().empty()) return "";
        return s->getChildren().front()->getName();
    }
    void show(engine::Ptr<engine::Scene> next) {
        stage().replaceScene(next);
        driver->advanceFrames(1);
    }
    // A new play scene of a mode (with the globals the hall would have set).
    blocks::ElsfkGamesScence* play(int mode) {
        blocks::selectGameType = mode;
        show(blocks::ElsfkGamesScence::scene());
        return game();
    }
    blocks::ElsfkGamesScence* game() {
        return dynamic_cast<blocks::ElsfkGamesScence*>(find("ElsfkGamesScence"));
    }
    blocks::ElsfkBackgroundBoard* board() { return game() ? game()->board() : nullptr; }
    std::string text(const std::string& name) {
        engine::Node* node = find(name);
        return node ? node->describeText() : "<no " + name + ">";
    }
    bool shown(const std::string& name) {
        engine::Node* node = find(name);
        return node && node->isShown();
    }
    // Steers the falling piece to a rotation and column with taps on "rotate", "left" and "right", then
    // holds "down" until the next piece comes (or the game ends). False when the piece cannot get there.
    bool place(int rotation, int col, bool hold = true) {
        blocks::ElsfkBackgroundBoard* b = board();
        if (!b || !b->getCurrent()) return false;
        blocks::ElsfkTetromino* piece = b->getCurrent();
        for (int i = 0; i < 4 && piece->getRotation() != rotation; ++i)
            if (!driver->tap("rotate")) return false;
        for (int i = 0; i < 12 && piece->getCol() != col; ++i)
            if (!driver->tap(piece->getCol() < col ? "left" : "right")) return false;
        if (piece->getRotation() != rotation || piece->getCol() != col) return false;
        return dropHere(hold);
    }
    // Lets the falling piece come down where it is: the down button held until the next piece comes
    // (or the game ends), or without it, falling by itself. False when there is no piece or button.
    bool dropHere(bool hold = true) {
        blocks::ElsfkBackgroundBoard* b = board();
        if (!b || !b->getCurrent()) return false;
        // Pieces are counted, not compared by address: a new piece may reuse the old one's memory.
        const int before = game()->pieces();
        auto next = [&] { return game()->pieces() != before || b->isGameOver() || game()->isGameOver(); };
        if (!hold) return bool(driver->waitUntil(next, 60));  // the piece falls by itself
        engine::Rect down;
        if (!driver->rectOf("down", down)) return false;
        driver->press({down.midX(), down.midY()});
        driver->waitUntil(next, 5);
        driver->release({down.midX(), down.midY()});
        return true;
    }

    // How the player chooses a resting place: rows cleared first, then fewest holes and the lowest
    // stack (Best); the same but clearing rows only when nothing else fits (Flat, a player who keeps
    // the score low); the highest stack (Worst, a player who gives up).
    enum class Policy { Best, Flat, Worst };
    struct Choice {
        int rotation = 0, col = 0;
        bool found = false;
    };
    Choice choose(Policy policy = Policy::Best) {
        Choice best;
        blocks::ElsfkBackgroundBoard* b = board();
        if (!b || !b->getCurrent()) return best;
        const blocks::Piece now = b->getCurrent()->piece();
        double bestValue = 0;
        for (int rot = 0; rot < blocks::kRotations; ++rot) {
            for (int col = 0; col < blocks::kColumns; ++col) {
                blocks::Piece p = now;
                p.rotation = rot;
                p.col = col;
                if (p.collidesAt(col, p.row, rot, b->getRows())) continue;
                p.row = p.landingRow(b->getRows());
                blocks::RowBoard after = b->model();
                auto lock = after.lock(p, blocks::selectGameType);
                if (!lock.locked) continue;
                // Weights of a well-known linear player: low, even stacks without holes.
                const double shape =
                    -0.51 * aggregateHeight(after) - 0.36 * holes(after) - 0.18 * bumpiness(after);
                const double rows = 0.76 * lock.cleared.count;
                const double value = policy == Policy::Worst  ? height(after)
                                     : policy == Policy::Flat ? shape - rows
                                                              : shape + rows;
                if (!best.found || value > bestValue) best = {rot, col, true}, bestValue = value;
            }
        }
        return best;
    }
    // Plays pieces until the condition holds or `pieces` pieces were placed; false if a place failed.
    template <class Done>
    bool playUntil(Done done, int pieces, Policy policy = Policy::Best, bool hold = true) {
        for (int i = 0; i < pieces && !done(); ++i) {
            Choice c = choose(policy);
            if (!c.found || !place(c.rotation, c.col, hold)) {
                // A piece that cannot get there is dropped where it is; with no piece to steer now (a
                // dialog, the lock delay) a frame passes.
                if (!dropHere()) driver->advanceFrames(1);
                continue;
            }
        }
        return done();
    }

  private:
    static int height(const blocks::RowBoard& board) {
        int top = 0;
        for (int r = 0; r < blocks::kRows; ++r)
            if (board.rows[r]) top = r + 1;
        return top;
    }
    static int columnHeight(const blocks::RowBoard& board, int c) {
        for (int r = blocks::kRows - 1; r >= 0; --r)
            if (board.rows[r] >> c & 1) return r + 1;
        return 0;
    }
    static int aggregateHeight(const blocks::RowBoard& board) {
        int sum = 0;
        for (int c = 0; c < blocks::kColumns; ++c) sum += columnHeight(board, c);
        return sum;
    }
    static int bumpiness(const blocks::RowBoard& board) {
        int sum = 0;
        for (int c = 0; c + 1 < blocks::kColumns; ++c)
            sum += std::abs(columnHeight(board, c) - columnHeight(board, c + 1));
        return sum;
    }
    static int holes(const blocks::RowBoard& board) {
        int count = 0;
        for (int c = 0; c < blocks::kColumns; ++c) {
            bool roof = false;
            for (int r = blocks::kRows - 1; r >= 0; --r) {
                const bool set = board.rows[r] >> c & 1;
                if (set)
                    roof = true;
                else if (roof)
                    ++count;
            }
        }
        return count;
    }
};

}  // namespace blocks_screens
