#pragma once
// A PNG read back for checks on what the window drew.

#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

struct PngImage
{
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    static PngImage Load(const std::string& path)
    {
        PngImage image;
        int channels = 0;
        unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3);
        if (data) {
            image.rgb.assign(data, data + std::size_t(image.width) * std::size_t(image.height) * 3);
            stbi_image_free(data);
        }
        return image;
    }

    const unsigned char* At(int x, int y) const { return &rgb[(std::size_t(y) * std::size_t(width) + x) * 3]; }

    // Variance of the grey level over the whole picture.
    double LumaVariance() const
    {
        double sum = 0, sumSq = 0;
        std::size_t n = std::size_t(width) * std::size_t(height);
        for (std::size_t i = 0; i < n; ++i) {
            double l = 0.299 * rgb[i * 3] + 0.587 * rgb[i * 3 + 1] + 0.114 * rgb[i * 3 + 2];
            sum += l;
            sumSq += l * l;
        }
        double mean = sum / double(n);
        return sumSq / double(n) - mean * mean;
    }

    // Pixels of the box (x0..x1, y0..y1 from the top-left) for which `test` holds.
    template <class F> int CountPixels(int x0, int y0, int x1, int y1, F test) const
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += test(At(x, y)) ? 1 : 0;
        return n;
    }

    // Share of the pixels in rows [y0, y1) within `tolerance` of the colour on every channel.
    double ShareNear(int r, int g, int b, int tolerance, int y0, int y1) const
    {
        std::size_t near = 0, total = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < width; ++x, ++total) {
                const unsigned char* p = At(x, y);
                near += std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
                        std::abs(p[2] - b) <= tolerance;
            }
        return total ? double(near) / double(total) : 0.0;
    }
};
