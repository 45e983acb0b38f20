/*
 * Keeps one program-wide callback in a function-local static, constructed empty on first use and
 * replaced by move.
 */
#include "output/download.h"

namespace output {

namespace {

DownloadOffer &offer()
{
    static DownloadOffer theOffer;
    return theOffer;
}

} // namespace

void setDownloadOffer(DownloadOffer downloadOffer)
{
    offer() = std::move(downloadOffer);
}

const DownloadOffer &downloadOffer()
{
    return offer();
}

} // namespace output
