// Failures that the framework and the program raise; every handler runs under fw::guard, which
// turns any of them into the application's unhandled-exception event.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>

namespace fw {

class RuntimeException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A missing object was used: raised instead of dereferencing null.
class NilObjectException : public RuntimeException {
public:
    explicit NilObjectException(const std::string& what = "nil object")
        : RuntimeException(what) {}
};

class OutOfBoundsException : public RuntimeException {
public:
    explicit OutOfBoundsException(const std::string& what = "index out of bounds")
        : RuntimeException(what) {}
};

// A file operation failed; ErrorNumber is its file error code (FileCodes.h), never 0.
class IOException : public RuntimeException {
public:
    explicit IOException(int errorNumber, const std::string& what = "input/output error")
        : RuntimeException(what), ErrorNumber(errorNumber) {}
    int ErrorNumber;
};

template <class T>
T& deref(const std::shared_ptr<T>& p, const char* what = "nil object")
{
    if (!p)
        throw NilObjectException(what);
    return *p;
}

template <class T>
T& deref(T* p, const char* what = "nil object")
{
    if (!p)
        throw NilObjectException(what);
    return *p;
}

} // namespace fw
