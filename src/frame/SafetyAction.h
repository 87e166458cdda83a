#pragma once
// Raises a game event only when someone listens, so a raiser never tests for an empty list. The
// raise runs on the list as it stood when it began; a subscriber whose target was destroyed is
// skipped. Nothing is caught: a failing subscriber ends the raise and the failure goes on to the
// caller.
#include <type_traits>

#include "engine/Event.h"

class SafetyAction {
public:
    static void SafeInvoke(const eng::Event<>& action) {
        if (!action.Empty()) action.Invoke();
    }
    template <class A>
    static void SafeInvoke(const eng::Event<A>& action, std::type_identity_t<A> value) {
        if (!action.Empty()) action.Invoke(value);
    }
    template <class A, class B>
    static void SafeInvoke(const eng::Event<A, B>& action, std::type_identity_t<A> first,
                           std::type_identity_t<B> second) {
        if (!action.Empty()) action.Invoke(first, second);
    }
};
