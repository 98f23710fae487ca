/*
 * Calls static Java methods from C++ in stages, most of which can end the call early. callStatic
 * checks the signature's parameter form against the argument, takes the calling thread's JNIEnv
 * from the stored VM, looks up the class and method, converts the argument to UTF-16 and picks the
 * JNI call by return type. setJavaVM has to run first: until then currentEnv gives null and
 * callStatic returns false.
 */
#include "JniHostBridge.h"

namespace vellora::android {

namespace {

JavaVM* gVm = nullptr;

// Clears a pending Java exception; true when there was one.
bool clearException(JNIEnv* env) {
    // JNI allows very few calls while an exception is pending, so callStatic comes through here
    // after each step that can throw.
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

enum class Params { None, OneString, Other };

// The closing parenthesis is part of each match, so "(Ljava/lang/String;I)V" is Other, not
// OneString.
Params parameters(const std::string& signature) {
    if (signature.rfind("()", 0) == 0) return Params::None;
    if (signature.rfind("(Ljava/lang/String;)", 0) == 0) return Params::OneString;
    return Params::Other;
}

// The return type is the character after ')'.
char returnKind(const std::string& signature) {
    const auto close = signature.find(')');
    return close == std::string::npos || close + 1 >= signature.size() ? '\0' : signature[close + 1];
}

// Deletes a local reference when it goes out of scope.
class LocalRef {
public:
    LocalRef(JNIEnv* env, jobject ref) : env_(env), ref_(ref) {}
    ~LocalRef() {
        if (ref_) env_->DeleteLocalRef(ref_);
    }
    // A copy would delete the same reference a second time.
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    jobject get() const { return ref_; }

private:
    JNIEnv* env_;
    jobject ref_;
};

} // namespace

std::u16string utf16FromUtf8(const std::string& text) {
    std::u16string out;
    // UTF-16 never needs more units than UTF-8 has bytes, so this one reservation is enough.
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        unsigned char c = *p;
        char32_t cp = 0xFFFD;
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || end - p < len) {
            ++p; // a stray or cut-off byte
        } else {
            // The mask keeps the lead byte's payload bits. E2 82 AC has len 3, so E2 & 0F gives 2,
            // and the two following bytes bring v to 0x20AC.
            char32_t v = len == 1 ? c : c & (0x7F >> len);
            bool ok = true;
            for (int i = 1; i < len; ++i) {
                if ((p[i] & 0xC0) != 0x80) ok = false;
                v = (v << 6) | (p[i] & 0x3F);
            }
            // The smallest value each length may encode, which rejects overlong forms: C0 80
            // decodes to 0, below 0x80. Only one byte is then skipped, so that pair becomes two
            // U+FFFD.
            const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
            if (ok && v >= least[len] && v <= 0x10FFFF && (v < 0xD800 || v > 0xDFFF)) {
                cp = v;
                p += len;
            } else {
                ++p;
            }
        }
        if (cp >= 0x10000) {
            // Splits into a surrogate pair: U+1F600 leaves 0xF600, giving D83D and DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

void setJavaVM(JavaVM* vm) {
    gVm = vm;
}

JavaVM* javaVM() {
    return gVm;
}

JNIEnv* currentEnv() {
    if (!gVm) return nullptr;
    void* env = nullptr;
    if (gVm->GetEnv(&env, JNI_VERSION_1_4) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

bool JniHostBridge::callStatic(const std::string& classPath, const std::string& method,
                               const std::string& signature, const std::optional<std::string>& arg) {
    const Params params = parameters(signature);
    // The second test fails both for a missing argument and for one the signature has no place
    // for.
    if (params == Params::Other || (params == Params::OneString) != arg.has_value()) return false;
    JNIEnv* env = currentEnv();
    if (!env) return false;

    LocalRef cls(env, env->FindClass(classPath.c_str()));
    // clearException comes first in the condition so that it runs even when the class is null.
    if (clearException(env) || !cls.get()) return false;
    jmethodID id = env->GetStaticMethodID(static_cast<jclass>(cls.get()), method.c_str(), signature.c_str());
    if (clearException(env) || !id) return false;

    // Through UTF-16, so any bytes make a valid Java string (JNI's own UTF-8 form is not
    // standard UTF-8 and rejects some text).
    jstring made = nullptr;
    if (arg) {
        const std::u16string wide = utf16FromUtf8(*arg);
        made = env->NewString(reinterpret_cast<const jchar*>(wide.data()), static_cast<jsize>(wide.size()));
    }
    LocalRef text(env, made);
    if (clearException(env) || (arg && !text.get())) return true; // found, but the string could not be made
    jvalue args[1];
    args[0].l = text.get();

    jclass c = static_cast<jclass>(cls.get());
    // JNI has a separate call for each kind of return type, and the one used must match the
    // method's.
    switch (returnKind(signature)) {
    case 'V':
        env->CallStaticVoidMethodA(c, id, args);
        break;
    case 'L':
    case '[': {
        // Held only so that the returned object's local reference is deleted at the end of this
        // block.
        LocalRef result(env, env->CallStaticObjectMethodA(c, id, args));
        break;
    }
    case 'Z':
        env->CallStaticBooleanMethodA(c, id, args);
        break;
    case 'B':
        env->CallStaticByteMethodA(c, id, args);
        break;
    case 'C':
        env->CallStaticCharMethodA(c, id, args);
        break;
    case 'S':
        env->CallStaticShortMethodA(c, id, args);
        break;
    case 'I':
        env->CallStaticIntMethodA(c, id, args);
        break;
    case 'J':
        env->CallStaticLongMethodA(c, id, args);
        break;
    case 'F':
        env->CallStaticFloatMethodA(c, id, args);
        break;
    case 'D':
        env->CallStaticDoubleMethodA(c, id, args);
        break;
    default:
        break;
    }
    clearException(env);
    return true;
}

} // namespace vellora::android
