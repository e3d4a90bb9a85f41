#pragma once
// The four speakers of the story lines. A speaker's name is the text 3001001 + its value.

enum class TutorialPersonType
{
    Corra = 0,
    Belvane = 1,
    Tessik = 2,
    Brenn = 3
};

inline int TutorialPersonNameId(TutorialPersonType person)
{
    return 3001001 + int(person);
}
