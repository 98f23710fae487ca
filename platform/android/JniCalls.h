// Static Java calls with arguments of several kinds, for the library's own host classes (the
// sound player, the message box). Same rules as the host bridge (JniHostBridge.h): looked up by
// class path, name and signature on every call, on the calling thread, which must be attached to
// the VM; a missing class or method, or an exception the method throws, is cleared; every local
// reference made here is deleted before returning.
#pragma once

#include <jni.h>

#include <initializer_list>
#include <string>

namespace vellora::android {

// One argument; its kind must be the one the signature gives at its place.
struct JavaArg {
    enum class Kind { String, Boolean, Int, Float };
    Kind kind;
    std::string text;
    jvalue value{};

    static JavaArg string(std::string s) { return {Kind::String, std::move(s), {}}; }
    static JavaArg boolean(bool b) {
        JavaArg a{Kind::Boolean, {}, {}};
        a.value.z = b ? JNI_TRUE : JNI_FALSE;
        return a;
    }
    static JavaArg integer(jint i) {
        JavaArg a{Kind::Int, {}, {}};
        a.value.i = i;
        return a;
    }
    static JavaArg real(jfloat f) {
        JavaArg a{Kind::Float, {}, {}};
        a.value.f = f;
        return a;
    }
};

struct JavaCallResult {
    bool found = false; // the class and the method exist (and the thread is attached)
    jint value = 0;     // what an int method returned (0 for void methods and after an exception)
};

// The signature's return type must be V or I.
JavaCallResult callStaticJava(const char* classPath, const char* method, const char* signature,
                              std::initializer_list<JavaArg> args);

} // namespace vellora::android
