#pragma once
// A connect dots board on the 540 × 960 screen driven by short touch scripts, with a painter that
// records what it is asked to draw and a check of the path chains after every event.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "dots/flow_board.h"

namespace dots_test {

constexpr engine::Size kScreen{540, 960};

// Writes each painter call as one short word: "sq6" dot square, "6>7/6" step head>target/before,
// "stub13" end stub, "cut7" cut stub, "-p7" piece removed, "-s7" square removed, "join0".
class RecordingPainter : public dots::BoardPainter {
  public:
    void dotSquare(int cell) override { add("sq" + std::to_string(cell)); }
    void drawStep(int head, int before, int target) override {
        add(std::to_string(head) + ">" + std::to_string(target) + "/" + std::to_string(before));
    }
    void endStub(int cell) override { add("stub" + std::to_string(cell)); }
    void cutStub(int cell) override { add("cut" + std::to_string(cell)); }
    void removePiece(int cell) override { add("-p" + std::to_string(cell)); }
    void removeSquare(int cell) override { add("-s" + std::to_string(cell)); }
    void pairJoined(int colour) override { add("join" + std::to_string(colour)); }
    std::string take() {
        std::string s = log_;
        log_.clear();
        return s;
    }

  private:
    void add(const std::string& word) { log_ += (log_.empty() ? "" : " ") + word; }
    std::string log_;
};

// Why the board breaks the path rules, or "" when every filled cell lies on one chain that starts at a
// dot of its colour and steps between neighbours.
inline std::string chainFault(const dots::FlowBoard& b) {
    const int n = b.size();
    std::vector<int> reached(static_cast<size_t>(b.cellCount()), 0);
    for (int start = 0; start < b.cellCount(); ++start) {
        const dots::CellRecord& s = b.cell(start);
        if (!s.isFilled || s.prevCell != -1) continue;
        if (!s.isBall || s.lineColor != s.ballColor)
            return "chain " + std::to_string(start) + " starts off its dot";
        for (int c = start, prev = -1, steps = 0; c != -1; prev = c, c = b.cell(c).nextCell, ++steps) {
            const dots::CellRecord& r = b.cell(c);
            if (steps > b.cellCount() || reached[static_cast<size_t>(c)]++)
                return "a loop at " + std::to_string(c);
            if (!r.isFilled || !r.isPainted || r.lineColor != s.lineColor)
                return "a broken cell " + std::to_string(c);
            if (r.prevCell != prev) return "a wrong back link at " + std::to_string(c);
            if (prev >= 0 && !((prev / n == c / n && std::abs(prev - c) == 1) || std::abs(prev - c) == n))
                return "a jump into " + std::to_string(c);
        }
    }
    for (int c = 0; c < b.cellCount(); ++c) {
        const dots::CellRecord& r = b.cell(c);
        if (r.isFilled != r.isPainted) return "painted and filled differ at " + std::to_string(c);
        if (r.isFilled && !reached[static_cast<size_t>(c)])
            return "a filled cell on no chain: " + std::to_string(c);
    }
    return "";
}

class BoardTest : public ::testing::Test {
  protected:
    // A board of N × N with the pairs of `level`, laid out on the screen.
    void load(int n, const std::string& level) {
        board = dots::FlowBoard(n);
        board.setPainter(&painter);
        board.initBallPoint(kScreen);
        board.stringToIntarry(level);
        board.initPoperty();
    }

    engine::Vec2 pointOf(const std::string& where) const {
        if (where == "^")
            return {kScreen.width / 2, kScreen.height / 2 + dots::kTouchBandHalf + 1};  // above the band
        if (where == "<") return {10, kScreen.height / 2};  // beside the grid, inside the band
        return board.cellCenter(std::stoi(where));
    }

    // Runs a touch script: words "b<cell>", "m<cell>", "e<cell>" (began, moved, ended at a cell's centre;
    // "^" for a point above the band, "<" beside the grid), checking the chains after each. Returns
    // what the last ended touch returned.
    bool play(const std::string& script) {
        std::istringstream words(script);
        std::string word;
        bool won = false;
        while (words >> word) {
            const engine::Vec2 p = pointOf(word.substr(1));
            if (word[0] == 'b') board.touchBegan(p);
            if (word[0] == 'm') board.touchMoved(p);
            if (word[0] == 'e') won = board.touchEnded(p);
            const std::string fault = chainFault(board);
            EXPECT_EQ(fault, "") << "after " << word << " of " << script;
        }
        return won;
    }

    // The grid row by row, rows split by "/": '.' an empty cell, the path's colour as a letter
    // ('a' = pair 0) for a filled one, upper case where the path ends in a stub, '?' for a cell that is
    // not filled yet keeps something of a path (a colour, link, tag or stub).
    std::string picture() const {
        std::string s;
        for (int c = 0; c < board.cellCount(); ++c) {
            if (c && c % board.size() == 0) s += '/';
            const dots::CellRecord& r = board.cell(c);
            dots::CellRecord empty;
            empty.isBall = r.isBall;
            empty.ballColor = r.ballColor;
            if (!r.isFilled)
                s += r == empty ? '.' : '?';
            else
                s += static_cast<char>((r.hasTail ? 'A' : 'a') + r.lineColor);
        }
        return s;
    }

    dots::FlowBoard board;
    RecordingPainter painter;
};

}  // namespace dots_test
