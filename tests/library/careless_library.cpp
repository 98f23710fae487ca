// A shared library built the careless way (default visibility, the shared C++ runtime, the
// linker's default page size): the library checks must refuse it, or they would pass anything.
#include <string>

std::string carelessGreeting(const std::string& name) {
    return "hello " + name;
}
