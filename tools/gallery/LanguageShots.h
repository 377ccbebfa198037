#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The appearances the screen renderers draw ("light", "dark"): both for English, light only
// for the other languages.
std::vector<const char*>& galleryAppearances();

// The interface languages the gallery can render, English first.
const QStringList& galleryLanguages();

// Runs `render` once for each language of `languages` other than English, with that
// language's table installed and only the light appearance, into `output`/<language>;
// returns the number of pictures that failed.
int renderLanguages(const QString& output, const std::function<int(const QString&)>& render,
                    const QStringList& languages);
