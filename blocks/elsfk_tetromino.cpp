/*
 * Joins the rules state of one piece to the sprites that draw it. A move asks piece_ first, and
 * nodes are repositioned only when it accepts, so the picture follows the state. Four sprites sit
 * in a container at their shape offsets: a move shifts the container, and a rotation rearranges
 * the sprites too. Creation also depends on the shared colour queue g_array and on
 * isBigBlockCreate, which must be set beforehand for a falling piece.
 */
#include "blocks/elsfk_tetromino.h"

#include "blocks/elsfk_globals.h"
#include "engine/base/random.h"

namespace blocks {

static const char* const kColourPictures[] = {
    "gameScene/red.png",   "gameScene/blue.png",   "gameScene/yellow.png",
    "gameScene/green.png", "gameScene/purple.png",
};
// Must equal the number of pictures above, since it bounds both the index in pictureFor and the
// random draw in init.
constexpr int kColours = 5;

std::string ElsfkTetromino::pictureFor(int colour, int type) {
    if (colour < 0 || colour >= kColours) colour = 0;
    return kColourPictures[colour];
}

ElsfkTetromino* ElsfkTetromino::create(int type, float cellSize, const int* board, engine::Node* parent,
                                       bool withTarget) {
    auto* piece = new ElsfkTetromino();
    // A failing init has already taken its nodes off the parent, so deleting the object leaves
    // nothing on screen.
    if (!piece->init(type, cellSize, board, parent, withTarget)) {
        delete piece;
        return nullptr;
    }
    return piece;
}

// The nodes are removed before the delete because their parent holds them too; dropping only the
// piece's own pointers would leave them drawn.
void ElsfkTetromino::destory(ElsfkTetromino** piece) {
    if (!piece || !*piece) return;
    (*piece)->removeNodes();
    delete *piece;
    *piece = nullptr;
}

bool ElsfkTetromino::init(int type, float cellSize, const int* board, engine::Node* parent, bool withTarget) {
    if (type < 0 || type >= kTypes) type = 0;  // the shape table has no other rows
    piece_ = Piece{type, 0, 0, kSpawnRow};
    cellSize_ = cellSize;
    // A preview piece always draws a colour and queues it. A falling piece does so only while the
    // queue holds four entries or fewer; with five it just uses entry 0.
    if (!isBigBlockCreate || g_array.size() <= 4) {
        colour_ = static_cast<int>(engine::Random::next() % kColours);
        g_array.push_back(colour_);
    }
    container_ = engine::Node::create();
    if (parent) parent->addChild(container_);
    for (auto& cell : blocks_) {
        cell = isBigBlockCreate ? createBlockSpriteBig(type) : createBlockSprite(type);
        if (!cell) {
            // Cells already added go away with the container.
            container_->removeFromParent();
            return false;
        }
        container_->addChild(cell);
    }
    setBlockSprPos(blocks_);
    if (withTarget && !createTargetBlockNode(board, parent)) {
        container_->removeFromParent();
        return false;
    }
    container_->setAnchorPoint({0.5f, 0.5f});
    container_->setLocalZOrder(20);
    placeContainer();
    // The flag serves one piece; whoever makes the next falling piece has to set it again.
    isBigBlockCreate = false;
    return true;
}

bool ElsfkTetromino::isCollision(int col, int row, int rotation, const int* board) const {
    return collides(piece_.type, rotation, col, row, board);
}

void ElsfkTetromino::placeContainer() {
    // Columns count leftwards, so x is negated: with cells of 20, column 3 and row 5 give (-60,
    // 100).
    if (container_) container_->setPosition(-piece_.col * cellSize_, piece_.row * cellSize_);
}

void ElsfkTetromino::moved(const int* board) {
    placeContainer();
    if (targetNode_) computeTargetNodePos(board);
}

// The landing preview is left alone, since a step straight down does not change where the piece
// will rest.
bool ElsfkTetromino::drop(const int* board) {
    if (!piece_.drop(board)) return false;
    placeContainer();
    return true;
}

bool ElsfkTetromino::move(bool left, const int* board) {
    if (!piece_.move(left, board)) return false;
    moved(board);
    return true;
}

bool ElsfkTetromino::setCol(int col, const int* board) {
    if (!piece_.setCol(col, board)) return false;
    moved(board);
    return true;
}

bool ElsfkTetromino::setRow(int row, const int* board) {
    if (!piece_.setRow(row, board)) return false;
    moved(board);
    return true;
}

bool ElsfkTetromino::clockwiseRotate(const int* board) {
    if (!piece_.rotate(board)) return false;
    // Rotation changes the offsets inside the container and a kick may change the piece's place,
    // so cells, preview and container are all placed again.
    setBlockSprPos(blocks_);
    if (targetNode_) setBlockSprPos(targetBlocks_);
    moved(board);
    return true;
}

void ElsfkTetromino::computeTargetNodePos(const int* board) {
    // The row is stored even without a preview node, because gotoTargetPos needs it in either
    // case.
    targetRow_ = piece_.landingRow(board);
    if (targetNode_) targetNode_->setPosition(-piece_.col * cellSize_, targetRow_ * cellSize_);
}

int ElsfkTetromino::gotoTargetPos(const int* board) {
    // Without a preview, moves do not refresh targetRow_, so it is computed afresh before the
    // jump.
    computeTargetNodePos(board);
    piece_.row = targetRow_;
    placeContainer();
    return piece_.row;
}

bool ElsfkTetromino::createTargetBlockNode(const int* board, engine::Node* parent) {
    // A repeated call replaces the preview; the old node must leave its parent before the pointer
    // is overwritten.
    if (targetNode_) targetNode_->removeFromParent();
    targetNode_ = engine::Node::create();
    if (parent) parent->addChild(targetNode_, 0);
    for (auto& cell : targetBlocks_) {
        cell = createBlockSpriteButton(piece_.type);
        if (!cell) {
            targetNode_->removeFromParent();
            // Later moves test this pointer to decide whether there is a preview to update.
            targetNode_ = nullptr;
            return false;
        }
        targetNode_->addChild(cell);
    }
    setBlockSprPos(targetBlocks_);
    computeTargetNodePos(board);
    return true;
}

// Hands the next sprite to each set bit of the 4 by 4 shape mask, where bit k of row j stands for
// column k. A row mask of 6 has bits 1 and 2 set, so with cells of 20 its sprites go to x -20 and
// -40.
void ElsfkTetromino::setBlockSprPos(const Sprites& sprites) {
    size_t next = 0;
    for (int j = 0; j < 4; ++j)
        for (int k = 0; k < 4; ++k)
            if (shapeMask(piece_.type, piece_.rotation, j) & (1 << k))
                if (next < sprites.size() && sprites[next])
                    sprites[next++]->setPosition(-k * cellSize_, j * cellSize_);
}

engine::Ptr<engine::Sprite> ElsfkTetromino::cellSprite(const std::string& picture) const {
    auto sprite = engine::Sprite::create(picture);
    if (!sprite) return nullptr;
    // Anchored at the right edge, a sprite extends left from its point, in line with the negated
    // columns.
    sprite->setAnchorPoint({1, 0});
    auto size = sprite->getContentSize();
    if (size.width > 0 && size.height > 0)
        sprite->setScale(cellSize_ / size.width, cellSize_ / size.height);
    else
        sprite->setContentSize({cellSize_, cellSize_});  // a missing picture still covers its cell
    return sprite;
}

engine::Ptr<engine::Sprite> ElsfkTetromino::createBlockSprite(int type) {
    // With exactly four entries, index 3 is the colour init has just queued; with fewer, the
    // piece's own colour is used.
    int colour = g_array.size() >= 4 ? g_array[3] : colour_;
    return cellSprite(pictureFor(colour, type));
}

engine::Ptr<engine::Sprite> ElsfkTetromino::createBlockSpriteBig(int type) {
    // This is the front of the queue, which need not equal the colour_ that init drew.
    return cellSprite(pictureFor(g_array.empty() ? colour_ : g_array[0], type));
}

engine::Ptr<engine::Sprite> ElsfkTetromino::createBlockSpriteButton(int type) {
    return cellSprite(kPreviewPicture);
}

std::pair<int, int> ElsfkTetromino::getTetrominoSize() const {
    return piece_.extent();
}

bool ElsfkTetromino::isTouch(engine::Vec2 world) const {
    for (const auto& cell : blocks_) {
        if (!cell) continue;
        // Conversion into the cell's own space undoes its scale, so the unscaled content size is
        // the right bound. A point exactly on an edge does not count.
        auto local = cell->convertToNodeSpace(world);
        auto size = cell->getContentSize();
        if (local.x > 0 && local.x < size.width && local.y > 0 && local.y < size.height) return true;
    }
    return false;
}

void ElsfkTetromino::removeNodes() {
    if (container_) container_->removeFromParent();
    if (targetNode_) targetNode_->removeFromParent();
}

}  // namespace blocks
