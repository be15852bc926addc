#pragma once
// Layout rows that a piece completes where it stands at row 0: each row full but for the piece's own
// cells. Shared by the board tests and the board benchmark.

#include <string>
#include <vector>

#include "blocks/row_rules.h"

namespace blocks_test {

inline std::vector<std::string> rowsCompletedBy(const blocks::Piece& p) {
    std::vector<std::string> rows;
    for (int i = 0; i < p.extent().first; ++i) {
        std::string row(10, '1');
        for (int k = 0; k < 4; ++k)
            if (blocks::shapeMask(p.type, p.rotation, i) & (1 << k)) row[9 - k] = '0';
        rows.push_back(row);
    }
    return rows;
}

}  // namespace blocks_test
