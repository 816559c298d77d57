/*
 * Turns elapsed time into a position in a sequence of strokes, held as whole strokes finished, the
 * fraction of the next and the pause still to wait. A timer calls Tick while playing; Tick spends
 * the measured time on pauses and strokes in turn, and changed tells listeners to read the new
 * position. Reset comes first, since every duration derives from the lengths it stores.
 */
#include "StrokeOrderPlayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

StrokeOrderPlayer::StrokeOrderPlayer(QObject *parent)
    : QObject(parent)
{
    // About sixty frames a second, and only while playing.
    timer_.setInterval(16);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &StrokeOrderPlayer::Tick);
}

void StrokeOrderPlayer::Reset(std::vector<double> strokeLengths)
{
    timer_.stop();
    lengths_ = std::move(strokeLengths);
    finished_ = 0;
    along_ = 0.0;
    pausedMs_ = 0;
    emit changed();
}

int StrokeOrderPlayer::StrokeMs(int stroke) const
{
    // `stroke` must be below StrokeCount(). A length of 520 takes 1000 ms; one of 100 would take
    // 192 and is raised to 350.
    const double ms = 1000.0 * lengths_[static_cast<std::size_t>(stroke)] / UnitsPerSecond;
    return std::max(ShortestStrokeMs, static_cast<int>(std::lround(ms)));
}

void StrokeOrderPlayer::Play()
{
    if (StrokeCount() == 0)
        return;
    if (AtEnd()) {
        finished_ = 0;
        along_ = 0.0;
        pausedMs_ = 0;
    }
    // Restarted here so that time spent paused is not counted as drawing.
    clock_.start();
    timer_.start();
    emit changed();
}

void StrokeOrderPlayer::Pause()
{
    if (!timer_.isActive())
        return;
    timer_.stop();
    emit changed();
}

void StrokeOrderPlayer::TogglePlaying()
{
    if (IsPlaying())
        Pause();
    else
        Play();
}

void StrokeOrderPlayer::StepBack()
{
    // From 3 finished and 0.4 along, one step gives 3 and 0, the next 2 and 0.
    timer_.stop();
    // A stroke under way is undone first; then the last finished one.
    if (along_ == 0.0 && finished_ > 0)
        --finished_;
    along_ = 0.0;
    pausedMs_ = 0;
    emit changed();
}

void StrokeOrderPlayer::StepForward()
{
    timer_.stop();
    if (!AtEnd())
        ++finished_;
    along_ = 0.0;
    pausedMs_ = 0;
    emit changed();
}

void StrokeOrderPlayer::Tick()
{
    // Real time since the last tick is used, not the nominal 16 ms, so a late tick catches up,
    // across several strokes if need be.
    int elapsed = static_cast<int>(std::lround(static_cast<double>(clock_.restart()) * speed_));
    while (elapsed > 0 && !AtEnd()) {
        if (pausedMs_ > 0) {
            const int waited = std::min(pausedMs_, elapsed);
            pausedMs_ -= waited;
            elapsed -= waited;
            continue;
        }
        const int strokeMs = StrokeMs(finished_);
        const double left = (1.0 - along_) * strokeMs;
        if (elapsed < left) {
            along_ += elapsed / static_cast<double>(strokeMs);
            elapsed = 0;
        } else {
            // With a 400 ms stroke at 0.96875, 12.5 ms are left: of 16 elapsed, 13 are spent and 3
            // shorten the next pause to 447. Elapsed is whole and at least `left`, so rounding up
            // cannot make it negative.
            elapsed -= static_cast<int>(std::ceil(left));
            ++finished_;
            along_ = 0.0;
            pausedMs_ = PauseBetweenStrokesMs;
        }
    }
    if (AtEnd())
        timer_.stop();
    emit changed();
}
