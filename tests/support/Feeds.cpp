/*
 * Builds appcast feeds as plain strings. A fixed head and tail surround items whose enclosures
 * carry the given versions and one fixed signature attribute. Other feeds are made costly to
 * parse, either by many attributes on the root or by repeated references to one internal entity.
 */
#include "Feeds.h"

#include "Repeated.h"

namespace testx {

namespace {
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
} // namespace

const std::string kAppcastHead = kDeclaration
    + "<rss version=\"2.0\" xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">\n<channel>\n"
      "<title>Vitrascope</title>\n";
const std::string kAppcastTail = "</channel>\n</rss>\n";

std::string appcastItem(const std::string& title, const std::string& link, const std::string& enclosure)
{
    return "<item><title>" + title + "</title><link>" + link + "</link><enclosure " + enclosure + "/></item>\n";
}

std::string appcastItem(const FeedItem& item)
{
    // Every item gets the same enclosure address and signature value; only its two versions and
    // its title and link differ.
    return appcastItem(item.title, item.link,
                       "url=\"https://updates.example/setup\" sparkle:version=\"" + item.version + "\" sparkle:shortVersionString=\""
                           + item.shortVersion + "\" sparkle:dsaSignature=\"MCwCFQ==\"");
}

std::string appcastWithItems(const std::string& items)
{
    return kAppcastHead + items + kAppcastTail;
}

std::string appcast(const std::vector<FeedItem>& items)
{
    std::string all;
    for (const FeedItem& i : items)
        all += appcastItem(i);
    return appcastWithItems(all);
}

std::string manyAttributes(size_t bytes)
{
    std::string out;
    // Attributes are added until the size reaches the bytes asked, so the result may pass it by up
    // to one attribute. Zero bytes gives an empty string.
    for (int i = 0; out.size() < bytes; ++i)
        out += " a" + std::to_string(i) + "=\"\"";
    return out;
}

std::string attributesFeed(size_t bytes)
{
    return "<rss" + manyAttributes(bytes) + "><channel/></rss>";
}

std::string entityFeed(size_t entityChars, size_t references)
{
    // The appcast built around the item starts with the declaration, which is cut off here so that
    // the document type can stand between the declaration and the root element.
    return kDeclaration + "<!DOCTYPE rss [<!ENTITY e \"" + std::string(entityChars, 'x') + "\">]>\n"
        + appcastWithItems("<item><title>" + repeated("&e;", references) + "</title></item>\n").substr(kDeclaration.size());
}

} // namespace testx
