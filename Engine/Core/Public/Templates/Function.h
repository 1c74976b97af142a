#pragma once

#include <functional>

// Callable wrappers. TFunctionRef is a TFunction here: the small copy costs nothing at our call rates.
template <typename Signature>
using TFunction = std::function<Signature>;

template <typename Signature>
using TFunctionRef = std::function<Signature>;

template <typename Signature>
using TUniqueFunction = std::function<Signature>;
