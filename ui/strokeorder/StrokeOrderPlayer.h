// Where the drawing of a character's strokes has got to: how many strokes
// are finished and how far the pen is along the next one. Playing moves the
// pen along each stroke at a learner's pace, with a pause between strokes;
// the previous and next buttons step a whole stroke. Knows nothing of
// widgets.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <vector>

class StrokeOrderPlayer : public QObject
{
    Q_OBJECT

public:
    // Grid units of a stroke's median the pen covers in a second, and the
    // shortest time a stroke takes, however short it is.
    static constexpr double UnitsPerSecond = 520.0;
    static constexpr int ShortestStrokeMs = 350;
    static constexpr int PauseBetweenStrokesMs = 450;

    explicit StrokeOrderPlayer(QObject *parent = nullptr);

    // A new character: the length of each stroke's median, in grid units.
    // Nothing is drawn yet and nothing plays.
    void Reset(std::vector<double> strokeLengths);

    int StrokeCount() const { return static_cast<int>(lengths_.size()); }
    int Finished() const { return finished_; }
    // How far along stroke Finished() + 1 the pen is, 0 to 1.
    double Along() const { return along_; }
    bool IsPlaying() const { return timer_.isActive(); }
    bool AtEnd() const { return finished_ == StrokeCount(); }

    // How many times the learner's pace the pen moves and pauses (0.5 is
    // half as fast); 1 by default.
    void SetSpeed(double speed) { speed_ = speed; }
    double Speed() const { return speed_; }

public slots:
    // Plays on from where it is; from the start when every stroke is drawn.
    void Play();
    void Pause();
    void TogglePlaying();
    // The previous or next whole stroke, pausing.
    void StepBack();
    void StepForward();

signals:
    void changed();

private:
    void Tick();
    int StrokeMs(int stroke) const;

    std::vector<double> lengths_;
    int finished_ = 0;
    double along_ = 0.0;
    int pausedMs_ = 0; // time left of the pause before the next stroke
    double speed_ = 1.0;
    QTimer timer_;
    QElapsedTimer clock_;
};
