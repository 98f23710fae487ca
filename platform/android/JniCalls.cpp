/*
 * Carries out one static Java call from start to finish: it finds the class and method, converts
 * the arguments to jvalues, calls by return type and deletes its local references. Failures are
 * told through the result, where found separates a missing target from one that exists. A pending
 * Java exception is cleared at each step, because most JNI calls are not allowed while one is
 * pending.
 */
#include "JniCalls.h"

#include "JniHostBridge.h"

#include <cstring>
#include <vector>

namespace vellora::android {

JavaCallResult callStaticJava(const char* classPath, const char* method, const char* signature,
                              std::initializer_list<JavaArg> args) {
    JavaCallResult result;
    JNIEnv* env = currentEnv();
    if (!env) return result;
    jclass cls = env->FindClass(classPath);
    if (env->ExceptionCheck() || !cls) {
        env->ExceptionClear();
        return result;
    }
    const jmethodID id = env->GetStaticMethodID(cls, method, signature);
    if (env->ExceptionCheck() || !id) {
        env->ExceptionClear();
        env->DeleteLocalRef(cls);
        return result;
    }
    result.found = true;

    std::vector<jvalue> values;
    std::vector<jobject> made;
    // Goes false when a string cannot be made: the Java call is skipped, yet the cleanup at the
    // end still runs, and found stays true with value 0.
    bool ready = true;
    for (const JavaArg& a : args) {
        jvalue v = a.value;
        if (a.kind == JavaArg::Kind::String) {
            // Through UTF-16, so any bytes make a valid Java string.
            const std::u16string wide = utf16FromUtf8(a.text);
            jstring s =
                env->NewString(reinterpret_cast<const jchar*>(wide.data()), static_cast<jsize>(wide.size()));
            if (env->ExceptionCheck() || !s) {
                env->ExceptionClear();
                ready = false;
                break;
            }
            made.push_back(s);
            v.l = s;
        }
        values.push_back(v);
    }
    if (ready) {
        // The return type follows the closing parenthesis: "(F)V" takes the void branch,
        // "(Ljava/lang/String;Z)I" the int one.
        const char* close = std::strchr(signature, ')');
        if (close && close[1] == 'I') {
            result.value = env->CallStaticIntMethodA(cls, id, values.data());
        } else {
            env->CallStaticVoidMethodA(cls, id, values.data());
        }
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            result.value = 0;
        }
    }
    for (jobject o : made) env->DeleteLocalRef(o);
    env->DeleteLocalRef(cls);
    return result;
}

} // namespace vellora::android
