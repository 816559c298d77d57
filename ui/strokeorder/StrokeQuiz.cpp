/*
 * Keeps a learner's place and misses while a judge rates each stroke. The counts are settled
 * before changed is emitted, so its receivers can read them directly.
 */
#include "StrokeQuiz.h"

StrokeQuiz::StrokeQuiz(QObject *parent)
    : QObject(parent)
{
}

void StrokeQuiz::Reset(const travennic::CharacterStrokes &strokes)
{
    judge_.emplace(strokes);
    Restart();
}

void StrokeQuiz::Restart()
{
    written_ = 0;
    misses_ = 0;
    missesOnThisStroke_ = 0;
    emit changed();
}

travennic::StrokeVerdict StrokeQuiz::Submit(std::span<const travennic::DrawnPoint> path)
{
    // A stroke that comes too early or too late is not counted and emits nothing.
    if (!judge_ || Finished())
        return {};
    const travennic::StrokeVerdict verdict = judge_->Judge(static_cast<std::size_t>(written_), path);
    if (verdict.Accepted()) {
        ++written_;
        missesOnThisStroke_ = 0;
    } else {
        ++misses_;
        ++missesOnThisStroke_;
    }
    emit changed();
    return verdict;
}
