// An integer point in screen units, with the length that Len computed last.
#pragma once
#include <cstdint>
#include <memory>

class TPt {
public:
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Length = 0;

    void Set(int32_t x, int32_t y);
    // The nil-object failure when p is missing, before any field changes.
    void Set(const TPt* p);
    void Set(const std::shared_ptr<TPt>& p) { Set(p.get()); }

    // this - other, component by component; Length 0; neither operand changes.
    std::shared_ptr<TPt> Operator_Subtract(const TPt* other) const;
    // other - this, component by component; Length 0.
    std::shared_ptr<TPt> Operator_SubtractRight(const TPt* other) const;

    // Stores the integer part of the vector's length in Length and returns it as a double.
    double Len();
};

using TPtPtr = std::shared_ptr<TPt>;

inline TPtPtr operator-(const TPtPtr& a, const TPtPtr& b)
{
    if (!a)
        return nullptr;
    return a->Operator_Subtract(b.get());
}
