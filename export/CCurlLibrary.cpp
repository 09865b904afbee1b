#include "CCurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace zv {

namespace {

struct CLoaded {
    CCurlLibrary library;
    bool complete = false;
    QString error;
};

template <typename Function>
bool Resolve(void* handle, const char* name, Function& function, QString& error) {
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    if (function == nullptr && error.isEmpty()) error = QString::fromLocal8Bit(::dlerror());
    return function != nullptr;
}

const CLoaded& Loaded() {
    static CLoaded loaded;
    static std::once_flag once;
    std::call_once(once, [] {
        // Never unloaded: curl_global_init's state lives in it for the rest of the process.
        void* handle = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            loaded.error = QString::fromLocal8Bit(::dlerror());
            return;
        }
        CCurlLibrary& lib = loaded.library;
        decltype(&::curl_global_init) globalInit = nullptr;
        QString& error = loaded.error;
        const bool all = Resolve(handle, "curl_global_init", globalInit, error) &&
                         Resolve(handle, "curl_easy_init", lib.easyInit, error) &&
                         Resolve(handle, "curl_easy_cleanup", lib.easyCleanup, error) &&
                         Resolve(handle, "curl_easy_perform", lib.easyPerform, error) &&
                         Resolve(handle, "curl_easy_setopt", lib.easySetopt, error) &&
                         Resolve(handle, "curl_easy_strerror", lib.easyStrerror, error) &&
                         Resolve(handle, "curl_free", lib.freeMemory, error) &&
                         Resolve(handle, "curl_url", lib.url, error) &&
                         Resolve(handle, "curl_url_cleanup", lib.urlCleanup, error) &&
                         Resolve(handle, "curl_url_get", lib.urlGet, error) &&
                         Resolve(handle, "curl_url_set", lib.urlSet, error);
        if (!all) return;
        if (const CURLcode code = globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
            loaded.error = QString::fromUtf8(lib.easyStrerror(code));
            return;
        }
        loaded.complete = true;
    });
    return loaded;
}

}  // namespace

const CCurlLibrary* CCurlLibrary::Load() {
    const CLoaded& loaded = Loaded();
    return loaded.complete ? &loaded.library : nullptr;
}

QString CCurlLibrary::LoadError() {
    return Loaded().error;
}

}  // namespace zv
