#pragma once

#include <QString>
#include <functional>
#include <vector>

// The appearances the screen renderers draw ("light", "dark"): both for English, light only
// for the other languages.
std::vector<const char*>& galleryAppearances();

// Runs `render` once for each offered language other than English, with that language's
// table installed and only the light appearance, into `output`/<language>; returns the
// number of pictures that failed.
int renderLanguages(const QString& output, const std::function<int(const QString&)>& render);
