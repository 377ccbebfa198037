// Pixel probes for the Qt Quick tests: what a surface looks like on screen and how well its
// text stands out, from an image made by TestCase.grabImage().
.pragma library

// Relative luminance of a colour (sRGB channels 0..1), as the contrast guidelines define it.
function luminance(c) {
    function channel(v) { return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4) }
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b)
}

// Contrast ratio of two colours, 1 (none) to 21 (black on white).
function contrast(a, b) {
    const la = luminance(a), lb = luminance(b)
    return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
}

// The most common colour in `rect` of the image (the surface), and the pixel furthest from
// it in luminance (the ink of text or symbols on it). `step` samples every step-th pixel.
// grabImage() crops by the item's position in its parent, so tests grab the whole window
// and pass the item's rectangle in window coordinates (see rectOf).
function probe(image, rect, step) {
    step = step || 1
    const x0 = Math.max(0, Math.round(rect.x)), y0 = Math.max(0, Math.round(rect.y))
    const x1 = Math.min(image.width, Math.round(rect.x + rect.width))
    const y1 = Math.min(image.height, Math.round(rect.y + rect.height))
    const counts = {}
    const samples = []
    let best = null, bestCount = 0
    for (let y = y0; y < y1; y += step) {
        for (let x = x0; x < x1; x += step) {
            const c = image.pixel(x, y)
            const key = c.toString()
            const n = (counts[key] || 0) + 1
            counts[key] = n
            samples.push(c)
            if (n > bestCount) {
                bestCount = n
                best = c
            }
        }
    }
    const surface = luminance(best)
    let ink = best, inkDistance = -1
    for (const c of samples) {
        const d = Math.abs(luminance(c) - surface)
        if (d > inkDistance) {
            inkDistance = d
            ink = c
        }
    }
    return { surface: best, ink: ink, luminance: surface, contrast: contrast(best, ink) }
}

// The rectangle of `item` in the coordinates of `root` (the item at the window's origin).
function rectOf(item, root) {
    return item.mapToItem(root, 0, 0, item.width, item.height)
}
