#pragma once

#include "platform/rtmp/RemoteSharedObject.h"
#include "stage/whiteboard/Board.h"
#include "ui/components/PointerListModel.h"
#include "ui/components/SkinnedComponent.h"

#include <deque>
#include <map>
#include <set>

class AppContext;

/// Mirrors, read-only, the boards and laser pointers of one whiteboard object.
///
/// The slideshow calls `setBoardBaseSize` and `initSharedObject` once it knows its slides' size,
/// `resizeBoard` whenever their scale changes, and `resetWB` between files. Its skin centres
/// the board in its area.
class WhiteBoardViewerComponent : public SkinnedComponent
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A stage tool owns it")
    Q_PROPERTY(Board *activeBoard READ activeBoard NOTIFY activeBoardChanged)
    Q_PROPERTY(PointerListModel *laserPointers READ laserPointers CONSTANT)
    Q_PROPERTY(int frameThickness READ frameThickness CONSTANT)
    Q_PROPERTY(double boardRatio READ boardRatio NOTIFY boardRatioChanged)
    Q_PROPERTY(QSizeF boardSize READ boardSize NOTIFY boardRatioChanged)
    Q_PROPERTY(QSizeF viewSize READ viewSize WRITE setViewSize NOTIFY viewSizeChanged)

public:
    enum class Kind {
        /// "wb1": the whiteboard tab, with framed and numbered boards that fit themselves to the view.
        Tab,
        /// "wb2": the transparent layer over the slides.
        Annotations,
    };

    WhiteBoardViewerComponent(AppContext &oslObj, Kind kind);

    /// Null while no board is shown.
    Board *activeBoard() const { return m_activeBoard; }
    PointerListModel *laserPointers() { return &m_laserPointers; }
    int frameThickness() const;
    /// Pixels for each board unit.
    double boardRatio() const;
    /// The size at which a board shows, in pixels.
    QSizeF boardSize() const { return m_baseSize * boardRatio(); }
    QSizeF viewSize() const { return m_viewSize; }
    void setViewSize(QSizeF size);

    /// The size, in board units, of the boards that are built from now on.
    void setBoardBaseSize(QSizeF size);
    /// Takes the colour of the boards that are built from now on, and joins the object.
    void sendInitInformation(const QColor &boardBgColor);
    /// Joins the object unless it is joined. It stays joined across reconnections.
    void initSharedObject();
    /// Leaves the object and forgets all boards.
    void resetWB();
    void resizeBoard(double ratio);
    /// An x of -100 hides the pointer.
    void showLaserPointer(double x, double y, const QString &pointerId);

    /// Whether changes or the slots of a board being built are still to be read, in the turns to come.
    bool isReadingDue() const { return !m_dueChanges.empty() || !m_dueBoardSlots.empty(); }

signals:
    void activeBoardChanged();
    void boardRatioChanged();
    void viewSizeChanged();

private:
    CallTable messageHandlers();
    void onResize();
    void onSyncWbSO(const ChangeList &changes);
    void readSome();
    qsizetype readBoardSlot(const QString &slot);
    qsizetype readChange(const SharedObjectChange &change);
    void applyChange(const SharedObjectChange &change);
    void indexSlot(const SharedObjectChange &change);
    void indexAllSlots();
    void addInitialDrawings();
    void showLaserSlot();
    void setActiveBoard();
    std::unique_ptr<Board> buildBoard(int number);
    void clearAllBoards();

    AppContext &m_oslObj;
    const Kind m_kind;
    QSizeF m_baseSize;
    QSizeF m_viewSize;
    QColor m_boardBgColor = Qt::white;
    double m_requestedBoardRatio = 1;
    /// A board is built when it is first shown, and then kept up to date.
    std::map<int, std::unique_ptr<Board>> m_boards;
    /// The shape slots of each board in the text order of their keys, so that building a board costs only
    /// its own slots, however many the other boards hold.
    std::map<int, std::set<QString>> m_slotsByBoard;
    Board *m_activeBoard = nullptr;
    /// What the object has said and the boards have not read yet, in order: a long change list, or a board
    /// of many shapes first shown, is read a share at a time, one share in each turn of the event loop.
    /// The slots of boards being built come first, since their boards are already shown.
    std::deque<SharedObjectChange> m_dueChanges;
    std::deque<QString> m_dueBoardSlots;
    bool m_isReadingScheduled = false;
    PointerListModel m_laserPointers;
    std::unique_ptr<RemoteSharedObject> m_wb_so;
};
