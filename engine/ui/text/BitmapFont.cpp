/*
 * Keeps a picture font's character table beside an index from code point to table position, and a
 * store of fonts by name that Font asks before it looks for files.
 */
#include "engine/ui/text/BitmapFont.h"

#include "engine/core/StaticReset.h"

#include <map>

namespace engine {

namespace {

std::map<std::string, std::shared_ptr<BitmapFont>> g_registered;
StaticReset s_reset([] { g_registered.clear(); });

} // namespace

// The index holds positions in the table, so both are replaced together. Pointers handed out by
// Find end here.
void BitmapFont::SetCharacterInfo(std::vector<CharacterInfo> table)
{
    _characterInfo = std::move(table);
    _byCode.clear();
    for (std::size_t i = 0; i < _characterInfo.size(); ++i)
        _byCode.emplace(char32_t(_characterInfo[i].index), i); // a repeated code keeps its first entry
    ++_version;
}

const CharacterInfo* BitmapFont::Find(char32_t c) const
{
    const auto found = _byCode.find(c);
    return found == _byCode.end() ? nullptr : &_characterInfo[found->second];
}

void BitmapFont::Register(const std::string& name, std::shared_ptr<BitmapFont> font)
{
    g_registered[name] = std::move(font);
}

std::shared_ptr<BitmapFont> BitmapFont::Registered(const std::string& name)
{
    const auto found = g_registered.find(name);
    return found == g_registered.end() ? nullptr : found->second;
}

} // namespace engine
