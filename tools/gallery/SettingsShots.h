#pragma once

#include <QString>

// Renders the four Settings tabs, light and dark, to PNG files in `output`; returns the
// number of pictures that failed.
int renderSettings(const QString& output);
