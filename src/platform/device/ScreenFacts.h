#pragma once

#include <QObject>
#include <QRect>

/// What the client scales by: the screen's density and the size of the stage, its drawing area.
class ScreenFacts : public QObject
{
    Q_OBJECT

public:
    static constexpr QSize DEFAULT_STAGE_SIZE{1024, 768};

    /// A density that is not above 0 stands for the main screen's own.
    explicit ScreenFacts(double dpi);

    double dpi() const { return m_dpi; }
    /// The nearest of 160, 240, 320 and 480.
    int densityClass() const;
    QRect mainScreenBounds() const;

    QSize stageSize() const { return m_stageSize; }
    void setStageSize(QSize size);

signals:
    void stageSizeChanged();

private:
    double m_dpi;
    QSize m_stageSize = DEFAULT_STAGE_SIZE;
};
