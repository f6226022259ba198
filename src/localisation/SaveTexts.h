#pragma once
#include <string>

// What the player reads about where the save is kept, the same on every platform.

// Another copy of the game (a second window, another browser tab) holds the save; `where` names
// it: the save's path on the desktop, SaveInThisBrowser() in a browser.
std::string SaveOpenElsewhere(const std::string& where);
std::string SaveInThisBrowser();

// The browser keeps no save here (private mode, no storage, quota): play goes on from memory.
std::string SaveNotKeptByBrowser();
