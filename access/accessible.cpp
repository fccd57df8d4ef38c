#include "access/accessible.h"

#include <oleacc.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <utility>
#include <vector>

namespace corvelle::access {

namespace {

// MinGW-w64's IID_IAccessible symbol does not hold this identifier; every
// query with it would fail, so the identifiers are spelled here.
constexpr GUID iid_accessible = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
constexpr GUID iid_unknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr GUID iid_dispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

template <typename Function>
Function find(HMODULE module, const char* name) {
    return module ? reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name))) : nullptr;
}

// The functions of ole32, oleaut32 and oleacc, loaded once and kept for
// the process's life (the objects handed out may live as long).
struct com_functions {
    using co_initialize_ex = HRESULT(WINAPI*)(LPVOID, DWORD);
    using sys_alloc_string = BSTR(WINAPI*)(const OLECHAR*);
    using create_std_object = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
    using lresult_from_object = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);

    co_initialize_ex initialize = nullptr;
    sys_alloc_string alloc_string = nullptr;
    create_std_object create_standard = nullptr;
    lresult_from_object lresult = nullptr;

    bool complete() const { return initialize && alloc_string && create_standard && lresult; }
};

const com_functions& functions() {
    static const com_functions loaded = [] {
        com_functions f;
        f.initialize = find<com_functions::co_initialize_ex>(LoadLibraryW(L"ole32.dll"), "CoInitializeEx");
        f.alloc_string = find<com_functions::sys_alloc_string>(LoadLibraryW(L"oleaut32.dll"), "SysAllocString");
        const HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
        f.create_standard = find<com_functions::create_std_object>(oleacc, "CreateStdAccessibleObject");
        f.lresult = find<com_functions::lresult_from_object>(oleacc, "LresultFromObject");
        return f;
    }();
    return loaded;
}

// The thread's COM, begun here when its host began none. Kept to the
// thread's end: objects of this apartment may be called until then. The
// thread's mark is a system TLS slot (C++ thread_local brings the
// runtime's emulated TLS into the library).
bool com_on_this_thread(const com_functions& f) {
    static const DWORD slot = TlsAlloc();
    if (slot == TLS_OUT_OF_INDEXES) return false;
    if (TlsGetValue(slot)) return true;
    const HRESULT hr = f.initialize(nullptr, COINIT_APARTMENTTHREADED);
    // A host that chose the multithreaded apartment has COM too.
    const bool ready = SUCCEEDED(hr) || hr == RPC_E_CHANGED_MODE;
    if (ready) TlsSetValue(slot, reinterpret_cast<void*>(1));
    return ready;
}

// The describe requests under way, by the cookie sent as wParam: a
// WM_GETOBJECT of describe_object_id from anywhere else finds nothing.
// (A slim lock and a short list: the standard library's mutex and map
// brought a third more code into the library.)
SRWLOCK requests_lock = SRWLOCK_INIT;
std::vector<std::pair<WPARAM, facts*>> requests;
std::atomic<WPARAM> next_cookie{1};

class exclusive {
public:
    exclusive() { AcquireSRWLockExclusive(&requests_lock); }
    ~exclusive() { ReleaseSRWLockExclusive(&requests_lock); }
    exclusive(const exclusive&) = delete;
    exclusive& operator=(const exclusive&) = delete;
};

facts ask(HWND window) {
    facts answer;
    const WPARAM cookie = next_cookie++;
    {
        const exclusive hold;
        requests.emplace_back(cookie, &answer);
    }
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, WM_GETOBJECT, cookie, describe_object_id, SMTO_ABORTIFHUNG, 2000, &result);
    const exclusive hold;
    requests.erase(std::remove_if(requests.begin(), requests.end(), [&](const auto& r) { return r.first == cookie; }),
                   requests.end());
    return answer;
}

bool is_self(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// The standard object of the window's client area, with the name, role
// and value its window tells.
class client_object final : public IAccessible {
public:
    client_object(HWND window, IAccessible* standard) : window_(window), standard_(standard) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualGUID(iid, iid_unknown) || IsEqualGUID(iid, iid_dispatch) || IsEqualGUID(iid, iid_accessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // The standard object's other faces (its window, its children's
        // enumeration) answer for it.
        return standard_->QueryInterface(iid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++count_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --count_;
        if (left == 0) delete this;
        return left;
    }

    // IDispatch: readers call IAccessible directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return standard_->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, lcid, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid,
                                            DISPID* ids) override {
        return standard_->GetIDsOfNames(iid, names, count, lcid, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* error, UINT* arg_error) override {
        return standard_->Invoke(id, iid, lcid, flags, params, result, error, arg_error);
    }

    // IAccessible: the window's own facts for itself, the standard
    // object's answers for the rest.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (is_self(child) && name) {
            const facts f = ask(window_);
            if (f.has_name) return text_out(f.name, name);
        }
        return standard_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (is_self(child) && role) {
            const facts f = ask(window_);
            if (f.has_role) {
                role->vt = VT_I4;
                role->lVal = f.role;
                return S_OK;
            }
        }
        return standard_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        if (is_self(child) && value) {
            const facts f = ask(window_);
            if (f.has_value) return text_out(f.value, value);
        }
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override { return standard_->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        return standard_->get_accChild(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return standard_->get_accDescription(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* text) override {
        return standard_->get_accHelp(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* text) override {
        return standard_->get_accKeyboardShortcut(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return standard_->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* text) override {
        return standard_->get_accDefaultAction(child, text);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* x, long* y, long* width, long* height, VARIANT child) override {
        return standard_->accLocation(x, y, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
        return standard_->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

private:
    ~client_object() { standard_->Release(); }

    static HRESULT text_out(const wchar_t* text, BSTR* out) {
        *out = functions().alloc_string(text);
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    const HWND window_;
    IAccessible* const standard_;
    std::atomic<ULONG> count_{1};
};

}  // namespace

facts* describe_request(WPARAM wparam, LPARAM lparam) {
    if (LONG(DWORD(lparam)) != describe_object_id) return nullptr;
    const exclusive hold;
    for (const auto& r : requests)
        if (r.first == wparam) return r.second;
    return nullptr;
}

bool asks_for_client(LPARAM lparam) { return LONG(DWORD(lparam)) == LONG(OBJID_CLIENT); }

LRESULT answer_client(HWND window, WPARAM wparam) {
    const com_functions& f = functions();
    if (!f.complete() || !com_on_this_thread(f)) return 0;
    IAccessible* standard = nullptr;
    if (FAILED(f.create_standard(window, OBJID_CLIENT, iid_accessible, reinterpret_cast<void**>(&standard))) ||
        !standard)
        return 0;
    auto* object = new (std::nothrow) client_object(window, standard);
    if (!object) {
        standard->Release();
        return 0;
    }
    const LRESULT result = f.lresult(iid_accessible, wparam, object);
    object->Release();  // the answer holds its own reference
    return result < 0 ? 0 : result;
}

void value_changed(HWND window) { NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, window, OBJID_CLIENT, CHILDID_SELF); }

}  // namespace corvelle::access
