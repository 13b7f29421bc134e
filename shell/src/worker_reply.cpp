/*
 * Runs a piece of work on a GTask worker thread and passes its WorkAnswer to the Reply back in the
 * main context of the thread that called answer_from_worker. The Job is the task's data and is
 * deleted when the task is released.
 */
#include "worker_reply.hpp"

#include <gio/gio.h>

namespace tessaline {
namespace {

struct Job {
    std::function<WorkAnswer()> work;
    WorkAnswer answer;
    Reply reply;
};

void run_job(GTask* task, gpointer, gpointer data, GCancellable*) {
    auto* job = static_cast<Job*>(data);
    // Only the answer is written on the worker thread; the reply is not touched there.
    job->answer = job->work();
    g_task_return_boolean(task, TRUE);
}

void finish_job(GObject*, GAsyncResult* result, gpointer) {
    auto* job = static_cast<Job*>(g_task_get_task_data(G_TASK(result)));
    // Moved out so that the reply is released here, whichever thread drops the task last.
    Reply reply = std::move(job->reply);
    if (job->answer.ok) {
        reply.resolve(std::move(job->answer.value));
    } else {
        reply.reject(std::move(job->answer.error));
    }
}

}  // namespace

void answer_from_worker(std::function<WorkAnswer()> work, Reply reply) {
    auto* job = new Job{std::move(work), {}, std::move(reply)};
    GTask* task = g_task_new(nullptr, nullptr, finish_job, nullptr);
    g_task_set_task_data(task, job, [](gpointer data) { delete static_cast<Job*>(data); });
    g_task_run_in_thread(task, run_job);
    // The GTask holds its own reference while the work runs, so this reference can be dropped at
    // once.
    g_object_unref(task);
}

}  // namespace tessaline
