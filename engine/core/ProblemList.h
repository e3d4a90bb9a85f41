#pragma once
// Collects the complaints of a validity check. The text stream is made only when there is a
// problem, so checks that run on every frame cost nothing while the data is sound.

#include <optional>
#include <sstream>
#include <string>

namespace engine {

class ProblemList
{
public:
    template <class T> ProblemList& operator<<(const T& value)
    {
        if (!_text)
            _text.emplace();
        *_text << value;
        return *this;
    }

    bool empty() const { return !_text; }
    std::string str() const { return _text ? _text->str() : std::string(); }

private:
    std::optional<std::ostringstream> _text;
};

} // namespace engine
