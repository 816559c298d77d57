// A writing quiz on one character: the learner writes its strokes in
// order, each judged as it is finished. Counts the misses, on the stroke
// under way and in all, and gives a hint after three misses on one
// stroke. Knows nothing of widgets.
#pragma once

#include "StrokeJudge.h"

#include <QObject>

#include <optional>
#include <span>

class StrokeQuiz : public QObject
{
    Q_OBJECT

public:
    // Misses on one stroke before its start and direction are shown.
    static constexpr int MissesBeforeHint = 3;

    explicit StrokeQuiz(QObject *parent = nullptr);

    // A new character, from its first stroke.
    void Reset(const travennic::CharacterStrokes &strokes);
    // The same character again, from its first stroke.
    void Restart();

    // Judges `path` (on the data's grid) as the next stroke. An accepted
    // stroke moves the quiz on; any other verdict counts as a miss. After
    // the last stroke nothing more is judged.
    travennic::StrokeVerdict Submit(std::span<const travennic::DrawnPoint> path);

    int StrokeCount() const { return judge_ ? static_cast<int>(judge_->StrokeCount()) : 0; }
    // Strokes written so far; the next one is stroke Written() + 1.
    int Written() const { return written_; }
    int Misses() const { return misses_; }
    int MissesOnThisStroke() const { return missesOnThisStroke_; }
    bool ShowsHint() const { return !Finished() && missesOnThisStroke_ >= MissesBeforeHint; }
    bool Finished() const { return StrokeCount() > 0 && written_ == StrokeCount(); }

signals:
    void changed();

private:
    std::optional<travennic::StrokeJudge> judge_;
    int written_ = 0;
    int misses_ = 0;
    int missesOnThisStroke_ = 0;
};
