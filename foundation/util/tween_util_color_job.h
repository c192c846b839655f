/*
 * Carries a colour tween from a typed target down to TweenUtil::Start. For each target type the
 * macro makes two file-local functions that read and write its colour, and eight entry points
 * whose short forms pack their flag and duration with ShortParams and call the long ones. The long
 * forms meet in StartColor, which settles the start colour and builds a ColorJob. From then on the
 * job answers ratio and end-point calls by writing through a stored function pointer, so the
 * template itself names no colour member.
 */
#pragma once
// Internal to the colour tweens of TweenUtil: the colour job and the macro that defines the
// eight colour operations of one target type.
#include <functional>

#include "foundation/util/tween_util.h"

namespace Orbisk::Util::detail {

// start + (end - start) * ratio per channel, written through `write`.
template <class T>
class ColorJob : public TweenUtil::ITweenJob {
  public:
    using Write = void (*)(T*, engine::Color);
    // The gap is worked out once, so a step costs one multiplication and one addition per channel.
    // With red going from 0.2 to 0.8 the gap is 0.6, and a ratio of 0.25 writes 0.35.
    ColorJob(T* to, engine::Color start, engine::Color end, Write write)
        : to_(to), start_(start), end_(end), gap_(end - start), write_(write) {}
    // Has to be asked before the three setters: they hand the target to write_ without a null
    // test, and the macro's WriteColor dereferences it.
    bool IsInvalid() const override { return !to_; }
    void Set(float ratio) override { write_(to_.get(), start_ + gap_ * ratio); }
    void SetStart() override { write_(to_.get(), start_); }
    // Writes the stored end itself, because start_ + gap_ * 1 can miss it by a rounding error in
    // floating point.
    void SetEnd() override { write_(to_.get(), end_); }

  private:
    engine::Ref<T> to_;
    // Fixed when the job is made; colour changes that other code makes to the target later do not
    // move the path.
    engine::Color start_, end_, gap_;
    Write write_;
};

// The types of read and write name T, so with T given explicitly an overloaded ReadColor or
// WriteColor resolves to the function for that target. This lets one source file expand the macro
// for several types, as is done for materials and sprite renderers.
template <class T>
TweenUtil::Token StartColor(bool isLoop, const engine::Ref<T>& to, const engine::Color* start,
                            engine::Color end, const TweenUtil::Params& args, TweenUtil::DoneCallback cb,
                            engine::Color (*read)(T*), void (*write)(T*, engine::Color)) {
    // Tested before read, which dereferences the target; when this throws, no tween has been
    // started.
    if (!to) throw TweenUtil::Except_ToNull;
    // A null start means the tween begins at the colour the target has at this call. The value is
    // copied here, so the pointer, in the macro the address of a by-value parameter, need not
    // outlive the call.
    engine::Color s = start ? *start : read(to.get());
    return TweenUtil::Start(isLoop, std::make_shared<ColorJob<T>>(to.get(), s, end, write), args,
                            std::move(cb));
}

}  // namespace Orbisk::Util::detail

// READ is an expression of `to` giving the current colour; WRITE a statement writing `c` to `to`.
#define ORBISK_COLOR_TWEEN_OPS(TYPE, READ, WRITE)                                                            \
    namespace {                                                                                              \
    engine::Color ReadColor(TYPE* to) {                                                                      \
        return READ;                                                                                         \
    }                                                                                                        \
    void WriteColor(TYPE* to, engine::Color c) {                                                             \
        WRITE;                                                                                               \
    }                                                                                                        \
    }                                                                                                        \
    TweenUtil::Token TweenUtil::TweenColor(engine::Ref<TYPE> to, engine::Color end, Params args,             \
                                           DoneCallback cb) {                                                \
        return detail::StartColor<TYPE>(false, to, nullptr, end, args, std::move(cb), ReadColor,             \
                                        WriteColor);                                                         \
    }                                                                                                        \
    TweenUtil::Token TweenUtil::TweenColor(engine::Ref<TYPE> to, engine::Color end, bool isYoyo, double d,   \
                                           DoneCallback cb) {                                                \
        return TweenColor(to, end, ShortParams(isYoyo, d), std::move(cb));                                   \
    }                                                                                                        \
    TweenUtil::Token TweenUtil::LoopColor(engine::Ref<TYPE> to, engine::Color end, Params args) {            \
        return detail::StartColor<TYPE>(true, to, nullptr, end, args, {}, ReadColor, WriteColor);            \
    }                                                                                                        \
    TweenUtil::Token TweenUtil::LoopColor(engine::Ref<TYPE> to, engine::Color end, bool isYoyo, double d) {  \
        return LoopColor(to, end, ShortParams(isYoyo, d));                                                   \
    }                                                                                                        \
    TweenUtil::Token TweenUtil::TweenColor(engine::Ref<TYPE> to, engine::Color start, engine::Color end,     \
                                           Params args, DoneCallback cb) {                                   \
        return detail::StartColor<TYPE>(false, to, &start, end, args, std::move(cb), ReadColor, WriteColor); \
    }                                                                                                        \
    TweenUtil::Token TweenUtil::TweenColor(engine::Ref<TYPE> to, engine::Color start, engine::Color end,     \
                                           bool isYoyo, double d, DoneCallback cb) {                         \
        return TweenColor(to, start, end, ShortParams(isYoyo, d), std::move(cb));                            \
    }                                                                                                        \
    TweenUtil::Token TweenUtil::LoopColor(engine::Ref<TYPE> to, engine::Color start, engine::Color end,      \
                                          Params args) {                                                     \
        return detail::StartColor<TYPE>(true, to, &start, end, args, {}, ReadColor, WriteColor);             \
    }                                                                                                        \
    TweenUtil::Token TweenUtil::LoopColor(engine::Ref<TYPE> to, engine::Color start, engine::Color end,      \
                                          bool isYoyo, double d) {                                           \
        return LoopColor(to, start, end, ShortParams(isYoyo, d));                                            \
    }
