#pragma once
// A fault in designer data or shipped tables: the message names the file and the line or key.

#include <stdexcept>
#include <string>

class ConfigError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
