/*
 * Moves control between nested routines and hands waits to the runtime. Awaiting a routine makes
 * it the task's leaf and jumps into it; its end makes the parent the leaf again, and the end of
 * the outermost one marks the task done. The wait types only record a condition through
 * Runtime::Suspend, and the player loop later resumes the leaf.
 */
#include "engine/core/Routine.h"

#include "engine/core/RoutineTask.h"
#include "engine/core/Runtime.h"

namespace engine {

coro::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        // The continuation is stored untyped, so its address rebuilds the typed handle that leaf
        // needs.
        if (p.task) p.task->leaf = Handle::from_address(p.continuation.address());
        return p.continuation;
    }
    if (p.task) p.task->done = true;
    return coro::noop_coroutine();
}

coro::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = m_handle.promise();
    child.continuation = parent;
    child.task = parent.promise().task;
    if (child.task) child.task->leaf = m_handle;
    return m_handle;
}

void Routine::await_resume() {
    // An error caught in the child surfaces here, in the parent's co_await.
    if (m_handle && m_handle.promise().error) std::rethrow_exception(m_handle.promise().error);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    Runtime::Get().Suspend(h.promise().task, WaitKind::Seconds, seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    Runtime::Get().Suspend(h.promise().task, WaitKind::SecondsRealtime, seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const {
    Runtime::Get().Suspend(h.promise().task, WaitKind::NextFrame);
}
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    Runtime::Get().Suspend(h.promise().task, WaitKind::EndOfFrame);
}
void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
    Runtime::Get().Suspend(h.promise().task, WaitKind::FixedUpdate);
}
void WaitUntil::await_suspend(Routine::Handle h) const {
    Runtime::Get().Suspend(h.promise().task, WaitKind::Until, 0.f, predicate);
}
void WaitWhile::await_suspend(Routine::Handle h) const {
    // Copied, so the stored lambda does not depend on this awaiter.
    auto p = predicate;
    Runtime::Get().Suspend(h.promise().task, WaitKind::Until, 0.f, [p] { return !p(); });
}

}  // namespace engine
