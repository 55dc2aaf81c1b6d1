#include "platform/audio/pulse_connection.h"

#include <pulse/context.h>
#include <pulse/proplist.h>
#include <pulse/thread-mainloop.h>

#include <algorithm>

namespace tessarine {

namespace {

// How the program shows in the desktop's sound settings.
pa_context* NewContext(pa_mainloop_api& api) {
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Tessarine");
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, "tessarine");
    pa_context* context = pa_context_new_with_proplist(&api, "Tessarine", properties);
    pa_proplist_free(properties);
    return context;
}

}  // namespace

PulseConnection::Lock::Lock(PulseConnection& connection) : mainloop_(connection.mainloop_) {
    pa_threaded_mainloop_lock(mainloop_);
}

PulseConnection::Lock::~Lock() { pa_threaded_mainloop_unlock(mainloop_); }

std::unique_ptr<PulseConnection> PulseConnection::Start() {
    pa_threaded_mainloop* mainloop = pa_threaded_mainloop_new();
    if (mainloop == nullptr) {
        return nullptr;
    }
    // Made before the thread runs, so nothing here needs the lock yet.
    std::unique_ptr<PulseConnection> connection(new PulseConnection(mainloop));
    pa_threaded_mainloop_set_name(mainloop, "tessarine-sound");
    if (pa_threaded_mainloop_start(mainloop) < 0) {
        return nullptr;
    }
    return connection;
}

PulseConnection::PulseConnection(pa_threaded_mainloop* mainloop) : mainloop_(mainloop) {
    retryTimer_.emplace(
        Api(), [](void* self) { static_cast<PulseConnection*>(self)->Retry(); }, this);
}

PulseConnection::~PulseConnection() {
    // Stopping joins the thread; what is left is then ours alone.
    pa_threaded_mainloop_stop(mainloop_);
    retryTimer_.reset();
    if (context_ != nullptr) {
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
    }
    pa_threaded_mainloop_free(mainloop_);
}

pa_mainloop_api& PulseConnection::Api() const { return *pa_threaded_mainloop_get_api(mainloop_); }

void PulseConnection::AddUser(PulseContextUser& user) {
    users_.push_back(&user);
    if (context_ == nullptr) {
        Connect();
    } else if (pa_context_get_state(context_) == PA_CONTEXT_READY && !user.UseContext(*context_)) {
        TryAgainLater();
    }
}

void PulseConnection::RemoveUser(PulseContextUser& user) { std::erase(users_, &user); }

void PulseConnection::TryAgainLater() {
    if (!retryTimer_->Armed()) {
        retryTimer_->ArmIn(RetryInterval);
    }
}

void PulseConnection::Connect() {
    context_ = NewContext(Api());
    if (context_ == nullptr) {
        TryAgainLater();
        return;
    }
    pa_context_set_state_callback(
        context_, [](pa_context*, void* self) { static_cast<PulseConnection*>(self)->WatchState(); }, this);
    // Never start a server of our own: a desktop starts its own, and without
    // one there is nothing to record. A connection refused at once may have
    // been given up inside already.
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 && context_ != nullptr) {
        LoseContext(pa_context_errno(context_));
    }
}

void PulseConnection::WatchState() {
    switch (pa_context_get_state(context_)) {
    case PA_CONTEXT_READY:
        GiveContextToUsers();
        break;
    case PA_CONTEXT_FAILED:
        LoseContext(pa_context_errno(context_));
        break;
    case PA_CONTEXT_TERMINATED:
        LoseContext(PA_ERR_CONNECTIONTERMINATED);
        break;
    default:
        break;
    }
}

void PulseConnection::LoseContext(int error) {
    for (PulseContextUser* user : users_) {
        user->LoseContext(error);
    }
    // Safe inside the context's own callback, which holds a reference of its own.
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
    TryAgainLater();
}

void PulseConnection::GiveContextToUsers() {
    bool allServed = true;
    for (PulseContextUser* user : users_) {
        allServed = user->UseContext(*context_) && allServed;
    }
    if (!allServed) {
        TryAgainLater();
    }
}

void PulseConnection::Retry() {
    if (users_.empty()) {
        // Nobody records: the next user connects again.
        return;
    }
    if (context_ == nullptr) {
        Connect();
    } else if (pa_context_get_state(context_) == PA_CONTEXT_READY) {
        GiveContextToUsers();
    }
}

}  // namespace tessarine
