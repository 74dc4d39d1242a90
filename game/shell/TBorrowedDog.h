// Activity screens that show the dog borrow the one model of GAME.dog: their
// prepare keeps its placement and animation, places it for their view, and
// their finish puts the kept values back, so the in-game screen finds the
// dog where it left it.
//
//     TBorrowedDog<TDogModel> kept_;
//     void prepare()  { kept_.keep(*GAME->dog->model); ...place for this view... }
//     void finish()   { kept_.restore(*GAME->dog->model); ...update, rescale mesh... }
//
// Restoring the fields is all this does; re-applying them to the scene (the
// model's update with factor 1, scaling its mesh) stays the screen's step.
#pragma once

#include <optional>
#include <type_traits>

namespace borrowed_dog {
struct NoAnimation {};
// The model's animation type, or NoAnimation for models without one.
template <class Model>
struct AnimationOf { using type = NoAnimation; };
template <class Model>
    requires requires(Model m) { m.aktAnim; m.AnimTime; }
struct AnimationOf<Model> { using type = decltype(Model::aktAnim); };
}  // namespace borrowed_dog

template <class Model>
class TBorrowedDog {
public:
    void keep(const Model& model) {
        Pose pose{model.x, model.y, model.z, model.xr, model.yr, model.zr, model.scale, {}, {}};
        if constexpr (kHasAnimation) {
            pose.aktAnim = model.aktAnim;
            pose.animTime = model.AnimTime;
        }
        kept_ = pose;
    }

    // Puts back what keep took; false (and nothing changed) when nothing was kept.
    bool restore(Model& model) {
        if (!kept_) return false;
        const Pose& p = *kept_;
        model.x = p.x, model.y = p.y, model.z = p.z;
        model.xr = p.xr, model.yr = p.yr, model.zr = p.zr;
        model.scale = p.scale;
        if constexpr (kHasAnimation) {
            model.aktAnim = p.aktAnim;
            model.AnimTime = p.animTime;
        }
        kept_.reset();
        return true;
    }

    bool holding() const { return kept_.has_value(); }

private:
    using Animation = typename borrowed_dog::AnimationOf<Model>::type;
    static constexpr bool kHasAnimation =
        !std::is_same_v<Animation, borrowed_dog::NoAnimation>;
    struct Pose {
        float x, y, z, xr, yr, zr, scale;
        Animation aktAnim;
        float animTime;
    };
    std::optional<Pose> kept_;
};
