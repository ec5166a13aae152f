#include "stage/whiteboard/WhiteBoardViewerComponent.h"

#include "common/AppContext.h"

#include <QRandomGenerator>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr QSizeF TAB_BOARD_SIZE(720, 540);
constexpr int TAB_FRAME_THICKNESS = 2;
constexpr double BOARD_NUMBER_FONT_SIZE = 8;
/// In pixels. A message on the object can ask for any scale, and the picture is as large as the board.
constexpr double MAX_SHOWN_BOARD_SIDE = 8192;
constexpr double HIDDEN_POINTER_X = -100;
constexpr int MAX_RANDOM_SHAPE_NAME = 100'000;

/// What a turn of the event loop reads of shapes, by the weight of their records: some 5 ms for the 2,000
/// small shapes that it takes of an ordinary board, a third of a frame at 60 Hz.
constexpr qsizetype READING_PER_TURN = 512 * 1024;
/// What a record counts for at least: reading a shape takes some microseconds, however short its record.
constexpr qsizetype MIN_READING = 256;
/// What each slot of the object counts for when a clearing sorts them by board.
constexpr qsizetype MIN_INDEXING = 16;

constexpr QStringView ACTIVE_BOARD_SLOT = u"activeBoardNb";
constexpr QStringView LASER_SLOT = u"laserXY";

/// A slot's key: the board's number, an underscore and the shape's name. Further parts mean nothing.
struct ShapeKey
{
    explicit ShapeKey(const QString &key)
        : board(key.section(u'_', 0, 0).toInt())
        , name(key.section(u'_', 1, 1))
    {
    }

    /// 0, which no board has, for a slot that holds no shape.
    int board;
    QString name;
};

template <typename Item>
Item takeFirst(std::deque<Item> &items)
{
    Item first = std::move(items.front());
    items.pop_front();
    return first;
}

void addShapeToBoard(Board &board, const QString &name, const Value &record)
{
    if (std::unique_ptr<WBShape> shape = WBShape::fromRecord(record.toText())) {
        board.addShape(name.isEmpty()
                           ? QString::number(QRandomGenerator::global()->bounded(MAX_RANDOM_SHAPE_NAME + 1))
                           : name,
                       std::move(shape));
    } else {
        board.removeShape(name);
    }
}

} // namespace

WhiteBoardViewerComponent::WhiteBoardViewerComponent(AppContext &oslObj, Kind kind)
    : SkinnedComponent(u"Stage/whiteboard/WhiteBoardViewerSkin.qml"_s)
    , m_oslObj(oslObj)
    , m_kind(kind)
    , m_baseSize(TAB_BOARD_SIZE)
{
}

int WhiteBoardViewerComponent::frameThickness() const
{
    return m_kind == Kind::Tab ? TAB_FRAME_THICKNESS : 0;
}

double WhiteBoardViewerComponent::boardRatio() const
{
    return std::min(m_requestedBoardRatio,
                    MAX_SHOWN_BOARD_SIDE / std::max(m_baseSize.width(), m_baseSize.height()));
}

void WhiteBoardViewerComponent::setViewSize(QSizeF size)
{
    if (std::exchange(m_viewSize, size) != size) {
        emit viewSizeChanged();
        onResize();
    }
}

void WhiteBoardViewerComponent::setBoardBaseSize(QSizeF size)
{
    if (!size.isEmpty()) {
        m_baseSize = size;
        emit boardRatioChanged();
    }
}

void WhiteBoardViewerComponent::sendInitInformation(const QColor &boardBgColor)
{
    m_boardBgColor = boardBgColor;
    initSharedObject();
}

void WhiteBoardViewerComponent::initSharedObject()
{
    if (m_wb_so) {
        return;
    }
    using enum RemoteSharedObject::Persistence;
    const bool isTab = m_kind == Kind::Tab;
    m_wb_so = std::make_unique<RemoteSharedObject>(m_oslObj.nc(), isTab ? u"wb1_so"_s : u"wb2_so"_s,
                                                   isTab ? Persistent : Transient);
    connect(m_wb_so.get(), &RemoteSharedObject::synced, this, &WhiteBoardViewerComponent::onSyncWbSO);
    m_wb_so->setClient(messageHandlers());
    m_wb_so->connect();
}

void WhiteBoardViewerComponent::resetWB()
{
    clearAllBoards();
    m_dueChanges.clear();
    m_wb_so.reset();
}

void WhiteBoardViewerComponent::resizeBoard(double ratio)
{
    if (ratio > 0 && std::exchange(m_requestedBoardRatio, ratio) != ratio) {
        emit boardRatioChanged();
    }
}

void WhiteBoardViewerComponent::showLaserPointer(double x, double y, const QString &pointerId)
{
    // The comparisons fail for a missing number, too.
    const bool isNearBoard = std::abs(x) <= 2 * m_baseSize.width() && std::abs(y) <= 2 * m_baseSize.height();
    if (x == HIDDEN_POINTER_X || !isNearBoard) {
        m_laserPointers.hide(pointerId);
    } else if (m_activeBoard) {
        m_laserPointers.show(pointerId, {x, y});
    }
}

/// All that a message on the object can reach.
CallTable WhiteBoardViewerComponent::messageHandlers()
{
    return {
        // The other arguments are a board limit, the user's id and name, and a board number, which only a
        // drawing client needs.
        {"sendInitInformation",
         [this](const CallArguments &arguments) {
             sendInitInformation(QColor(static_cast<QRgb>(arguments[3].toInt32())));
         }},
        {"initSharedObject", [this] { initSharedObject(); }},
        {"resetWB", [this] { resetWB(); }},
        {"resizeBoard", [this](const CallArguments &arguments) { resizeBoard(arguments[0].toNumber()); }},
        {"onResize", [this] { onResize(); }},
        {"showLaserPointer",
         [this](const CallArguments &arguments) {
             showLaserPointer(arguments[0].toNumber(), arguments[1].toNumber(), arguments[2].toText());
         }},
    };
}

void WhiteBoardViewerComponent::onResize()
{
    if (m_kind == Kind::Tab) {
        const QSizeF room = m_viewSize - 2 * QSizeF(frameThickness(), frameThickness());
        resizeBoard(std::min(room.width() / m_baseSize.width(), room.height() / m_baseSize.height()));
    }
}

void WhiteBoardViewerComponent::onSyncWbSO(const ChangeList &changes)
{
    // A clearing rebuilds everything from the object, which already holds the rest of its list.
    const auto clear = std::ranges::find(changes, SharedObjectChange::Code::Clear, &SharedObjectChange::code);
    m_dueChanges.insert(m_dueChanges.end(), changes.begin(), clear == changes.end() ? clear : clear + 1);
    if (!m_isReadingScheduled) {
        readSome();
    }
}

void WhiteBoardViewerComponent::readSome()
{
    m_isReadingScheduled = false;
    for (qsizetype read = 0; read < READING_PER_TURN && isReadingDue();) {
        read += m_dueBoardSlots.empty() ? readChange(takeFirst(m_dueChanges))
                                        : readBoardSlot(takeFirst(m_dueBoardSlots));
    }
    if (isReadingDue()) {
        m_isReadingScheduled = true;
        m_oslObj.clock().callLater(this, [this] { readSome(); });
    }
}

qsizetype WhiteBoardViewerComponent::readBoardSlot(const QString &slot)
{
    const ShapeKey key(slot);
    const Value record = m_wb_so->data()[slot];
    if (const auto board = m_boards.find(key.board); board != m_boards.end()) {
        addShapeToBoard(*board->second, key.name, record);
    }
    return std::max(record.weight(), MIN_READING);
}

qsizetype WhiteBoardViewerComponent::readChange(const SharedObjectChange &change)
{
    if (change.code == SharedObjectChange::Code::Clear) {
        clearAllBoards();
        indexAllSlots();
        addInitialDrawings();
        return MIN_INDEXING * static_cast<qsizetype>(m_wb_so->data().size());
    }
    indexSlot(change);
    applyChange(change);
    return std::max(m_wb_so->data()[change.name].weight(), MIN_READING);
}

void WhiteBoardViewerComponent::applyChange(const SharedObjectChange &change)
{
    using enum SharedObjectChange::Code;
    const bool isWritten = change.code == Change || change.code == Success;
    const ShapeKey key(change.name);
    const Value::Record &data = m_wb_so->data();

    const bool needsItsBoard =
        key.board > 0 && key.board == data[ACTIVE_BOARD_SLOT].toInt32() && !m_boards.contains(key.board);
    if (isWritten && (change.name == ACTIVE_BOARD_SLOT || needsItsBoard)) {
        setActiveBoard();
        if (needsItsBoard && !m_dueBoardSlots.empty()) {
            // The change comes after its board's slots, which are read first.
            m_dueChanges.push_front(change);
            return;
        }
    }
    if (change.name == LASER_SLOT && change.code == Change) {
        showLaserSlot();
    }

    const auto board = m_boards.find(key.board);
    if (board == m_boards.end()) {
        return;
    }
    if (change.code == Delete) {
        board->second->removeShape(key.name);
    } else if (change.code == Change || (change.code == Success && board->second->contains(key.name))) {
        addShapeToBoard(*board->second, key.name, data[change.name]);
    }
}

void WhiteBoardViewerComponent::indexSlot(const SharedObjectChange &change)
{
    using enum SharedObjectChange::Code;
    const ShapeKey key(change.name);
    if (key.board < 1) {
        return;
    }
    if (change.code == Delete) {
        const auto board = m_slotsByBoard.find(key.board);
        if (board != m_slotsByBoard.end() && board->second.erase(change.name) > 0 && board->second.empty()) {
            m_slotsByBoard.erase(board);
        }
    } else if (change.code == Change || change.code == Success) {
        m_slotsByBoard[key.board].insert(change.name);
    }
}

void WhiteBoardViewerComponent::indexAllSlots()
{
    m_slotsByBoard.clear();
    for (const auto &[slot, value] : m_wb_so->data()) {
        if (const ShapeKey key(slot); key.board > 0) {
            m_slotsByBoard[key.board].insert(slot);
        }
    }
}

void WhiteBoardViewerComponent::addInitialDrawings()
{
    setActiveBoard();
    showLaserSlot();
}

void WhiteBoardViewerComponent::showLaserSlot()
{
    const Value slot = m_wb_so->data()[LASER_SLOT];
    showLaserPointer(slot.at(0).toNumber(), slot.at(1).toNumber(), slot.at(2).toText());
}

/// Shows the board that the object names. One that has to be built stacks its shapes in the text order of
/// their keys.
void WhiteBoardViewerComponent::setActiveBoard()
{
    const int number = m_wb_so->data()[ACTIVE_BOARD_SLOT].toInt32();
    if (number < 1 || (m_activeBoard && m_activeBoard->myNb() == number)) {
        return;
    }
    std::unique_ptr<Board> &board = m_boards[number];
    if (!board) {
        board = buildBoard(number);
    }
    m_activeBoard = board.get();
    emit activeBoardChanged();
    onResize();
}

/// Its shapes are read in the turns to come.
std::unique_ptr<Board> WhiteBoardViewerComponent::buildBoard(int number)
{
    const Board::Paper paper{m_boardBgColor, m_oslObj.constants().getDPIBasedValue(BOARD_NUMBER_FONT_SIZE)};
    auto board = std::make_unique<Board>(number, m_baseSize,
                                         m_kind == Kind::Tab ? std::optional(paper) : std::nullopt);
    if (const auto boardSlots = m_slotsByBoard.find(number); boardSlots != m_slotsByBoard.end()) {
        m_dueBoardSlots.insert(m_dueBoardSlots.end(), boardSlots->second.begin(), boardSlots->second.end());
    }
    return board;
}

void WhiteBoardViewerComponent::clearAllBoards()
{
    m_laserPointers.clear();
    if (std::exchange(m_activeBoard, nullptr)) {
        emit activeBoardChanged();
    }
    m_boards.clear();
    m_slotsByBoard.clear();
    m_dueBoardSlots.clear();
}
