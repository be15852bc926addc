#pragma once
// One four-cell piece: its place and rotation (a blocks::Piece), the four sprites that draw it and,
// for the falling piece, an optional grey copy showing where it would come to rest. A piece only
// reads the board's row masks; locking it is the board's work. It is not reference counted: its
// holder makes it with create and deletes it with destory. A grid point (col, row) is drawn at
// (-col × cellSize, row × cellSize) relative to the parent node.

#include <array>
#include <string>
#include <utility>

#include "blocks/row_rules.h"
#include "engine/node/node.h"
#include "engine/node/sprite.h"

namespace blocks {

class ElsfkTetromino {
  public:
    using Sprites = std::array<engine::Ptr<engine::Sprite>, 4>;

    // A new piece at row 21, column 0, rotation 0, its container added to parent; null when a sprite
    // or the landing preview cannot be made.
    static ElsfkTetromino* create(int type, float cellSize, const int* board, engine::Node* parent,
                                  bool withTarget);
    // Removes the piece's nodes, deletes it and nulls the pointer; nothing for a null piece.
    static void destory(ElsfkTetromino** piece);
    // The picture of a cell of this colour (0..4) and type; the colour alone chooses it today.
    static std::string pictureFor(int colour, int type);
    static constexpr const char* kPreviewPicture = "gray.png";  // landing preview cells

    bool init(int type, float cellSize, const int* board, engine::Node* parent, bool withTarget);

    // Rules; each successful move places the container, and all but drop also the landing preview.
    bool isCollision(int col, int row, int rotation, const int* board) const;  // would leave or overlap
    bool drop(const int* board);                                               // one row down if free
    bool move(bool left, const int* board);       // left: col + 1, right: col - 1, if free
    bool setCol(int col, const int* board);       // jump to a column if free
    bool setRow(int row, const int* board);       // jump to a row if free
    bool clockwiseRotate(const int* board);       // rotation with kicks
    void computeTargetNodePos(const int* board);  // recomputes targetRow and places the preview
    int gotoTargetPos(const int* board);          // moves to targetRow; returns the new row

    // Nodes.
    bool createTargetBlockNode(const int* board, engine::Node* parent);  // (re)makes the landing preview
    void setBlockSprPos(const Sprites& sprites);              // places four sprites for the type and rotation
    engine::Ptr<engine::Sprite> createBlockSprite(int type);  // a preview piece's cell
    engine::Ptr<engine::Sprite> createBlockSpriteBig(int type);     // the falling piece's cell
    engine::Ptr<engine::Sprite> createBlockSpriteButton(int type);  // a landing preview cell
    std::pair<int, int> getTetrominoSize() const;  // (occupied shape rows, occupied shape columns)
    bool isTouch(engine::Vec2 world) const;        // the point lies inside one of the four cells
    void removeNodes();                            // takes container and preview off their parents

    // State.
    int getType() const { return piece_.type; }                  // row of the shape table
    int getRotation() const { return piece_.rotation; }          // column of the shape table
    int getCol() const { return piece_.col; }                    // board column of the piece's column 0
    int getRow() const { return piece_.row; }                    // board row of the piece's row 0
    int getTargetRow() const { return targetRow_; }              // where a straight drop would rest
    int getColour() const { return colour_; }                    // the colour drawn when the piece was made
    float getCellSize() const { return cellSize_; }              // edge of a cell in parent units
    const Piece& piece() const { return piece_; }                // the plain rules state
    engine::Node* getContainer() const { return container_; }    // holds the four cells
    engine::Node* getTargetNode() const { return targetNode_; }  // the landing preview, or null
    const Sprites& getBlocks() const { return blocks_; }         // the four cells
    const Sprites& getTargetBlocks() const { return targetBlocks_; }  // the preview's cells

  private:
    ElsfkTetromino() = default;
    void placeContainer();         // container at (-col × cell, row × cell)
    void moved(const int* board);  // after a move: container and preview
    engine::Ptr<engine::Sprite> cellSprite(const std::string& picture) const;

    Piece piece_;
    int colour_ = 0;
    int targetRow_ = kSpawnRow;
    float cellSize_ = 20;
    engine::Ptr<engine::Node> container_;
    engine::Ptr<engine::Node> targetNode_;
    Sprites blocks_;
    Sprites targetBlocks_;
};

}  // namespace blocks
