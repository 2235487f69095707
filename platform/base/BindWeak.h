#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace platform {

// Binds work to an object without keeping the object alive: the callable runs the work with the
// object while it lives and does nothing once it has gone. Screens own their views, timers and
// requests, so whatever those call back must hold the screen weakly. The work is a member
// function or a callable taking the object first; arguments it does not take (a control's
// sender, a notification) are dropped.
namespace detail {

// A template of its own, so that the branch not taken is never compiled.
template <class Work, class Object, class... Args>
void RunDroppingArguments(Work& work, Object& object, Args&&... args) {
  if constexpr (std::is_invocable_v<Work&, Object&, Args...>) {
    std::invoke(work, object, std::forward<Args>(args)...);
  } else {
    std::invoke(work, object);
  }
}

} // namespace detail

// The constraint keeps the callable honest about what it takes: asked whether it can be called
// with arguments the work cannot use, it says no rather than failing to compile.
template <class Object, class Work> auto BindWeak(std::weak_ptr<Object> object, Work work) {
  return
      [ object = std::move(object), work = std::move(work) ](
          auto&&... args) -> void requires std::is_invocable_v<Work&, Object&, decltype(args)...> ||
      std::is_invocable_v<Work&, Object&> {
    if (auto self = object.lock()) {
      detail::RunDroppingArguments(work, *self, std::forward<decltype(args)>(args)...);
    }
  };
}

template <class Object, class Work>
auto BindWeak(const std::shared_ptr<Object>& object, Work work) {
  return BindWeak(std::weak_ptr<Object>(object), std::move(work));
}

// For an object that is shared already (a screen or a view binding its own work): holds it as
// its own type, though shared_from_this() gives its base. An object already on its way out (a
// tick that comes during its destructor) gets work that never runs rather than an exception.
template <class Object, class Work> auto BindWeak(Object* object, Work work) {
  return BindWeak(
      std::weak_ptr<Object>(std::static_pointer_cast<Object>(object->weak_from_this().lock())),
      std::move(work));
}

// An object handing itself out as one of its bases (a listener it implements), to be held
// weakly: the pointer shares the object's ownership, so it expires with the object. The base
// comes converted by the caller, where a private base may be seen: WeakAs<Listener>(this, this).
template <class Base, class Object> std::weak_ptr<Base> WeakAs(Object* object, Base* base) {
  return std::shared_ptr<Base>(object->weak_from_this().lock(), base);
}

} // namespace platform
