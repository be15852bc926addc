/*
 * Feeds arbitrary text to the pair parser for one grid size, then uses the same text to drive a
 * board. A refused text ends the run once its log lines are counted. Accepted pairs must use
 * distinct cells inside the grid and survive being written out and parsed again. The board then
 * takes the text's bytes as touches, with all its cell records checked after each byte.
 */
#include <set>
#include <string>
#include <string_view>

#include "dots/flow_board.h"
#include "dots/level_data.h"
#include "engine/base/log.h"
#include "fuzz/targets/targets.h"

namespace fuzz {

int fuzzDotsPairs(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int n = 4 + data[0] % 7;  // 4..10: one size below and one above the range
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    engine::LogCapture log;
    const std::vector<dots::Pair> pairs = dots::parsePairs(text, n);
    if (pairs.empty()) {
        check(log.lines().size() == (text.empty() ? 0u : 1u),
              "a refused string logs one line, an empty one none");
        return 0;
    }
    check(log.lines().empty(), "an accepted string logs nothing");
    check(n >= dots::kMinGrid && n <= dots::kMaxGrid, "pairs only for grids in range");
    check(pairs.size() <= static_cast<size_t>(dots::kMaxPairs), "no more pairs than colours");
    std::set<int> cells;
    std::string again;
    for (const dots::Pair& p : pairs)
        for (int j = 0; j < 2; ++j) {
            check(p[j] >= 0 && p[j] < n * n, "every cell inside the grid");
            check(cells.insert(p[j]).second, "no cell twice");
            // The first number gets no separator, the second of a pair a comma, and the next pair
            // a semicolon: pairs (0, 5) and (7, 9) become "0,5;7,9".
            again += (again.empty() ? "" : j ? "," : ";") + std::to_string(p[j]);
        }
    check(dots::parsePairs(again, n) == pairs, "the pairs written out read back the same");

    // On the board: the dots land where the pairs say, and touches along the text's bytes keep the
    // paths whole.
    dots::FlowBoard board(n);
    board.initBallPoint({540, 960});
    board.stringToIntarry(text);
    board.initPoperty();
    int dotsSeen = 0;
    for (int c = 0; c < n * n; ++c) dotsSeen += board.cell(c).isBall;
    check(dotsSeen == static_cast<int>(2 * pairs.size()), "two dots per pair");
    for (size_t i = 0; i < text.size(); ++i) {
        // The cast keeps bytes above 127 from giving a negative cell. On a 5 by 5 grid, byte 65
        // gives cell 15.
        const int cell = static_cast<unsigned char>(text[i]) % (n * n);
        const engine::Vec2 p = board.cellCenter(cell);
        // Seven bytes make one stroke, down on the first and up on the seventh. A shorter last
        // group is left held, so the coverage check below can also meet an unfinished stroke.
        if (i % 7 == 0) board.touchBegan(p);
        board.touchMoved(p);
        if (i % 7 == 6) board.touchEnded(p);
        for (int c = 0; c < n * n; ++c) {
            const dots::CellRecord& r = board.cell(c);
            check(r.isFilled == r.isPainted, "painted and filled together");
            check(!r.isFilled || (r.lineColor >= 0 && r.lineColor < static_cast<int>(pairs.size())),
                  "a filled cell has a pair's colour");
        }
    }
    check(board.converNum() >= 0 && board.converNum() <= 100, "coverage within 0..100");
    return 0;
}

}  // namespace fuzz
