/*
 * Reads the help file and parses it into a map of topics keyed by number; a failed read clears all
 * topics and returns false. A repeated topic number replaces the earlier title and empties its
 * body, so the last header wins.
 */
#include "forms/help_file.h"

#include "platform/file_ops.h"

#include <charconv>
#include <sstream>

namespace forms {

bool HelpFile::load(const std::string &path)
{
    std::string text;
    if (!platform::readWholeFile(path, text)) {
        m_topics.clear();
        return false;
    }
    parse(text);
    return true;
}

void HelpFile::parse(const std::string &text)
{
    m_topics.clear();
    Topic *current = nullptr;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Strips a trailing carriage return so CRLF files parse like LF files.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.rfind("@topic ", 0) == 0) {
            // Seven is the length of "@topic "; from_chars accepts no leading space, so "@topic
            // 34" is rejected.
            const char *begin = line.data() + 7;
            const char *end = line.data() + line.size();
            int number = 0;
            auto [ptr, ec] = std::from_chars(begin, end, number);
            if (ec != std::errc() || ptr == begin) {
                // An unreadable header ends the current topic; following lines are dropped until
                // the next valid header.
                current = nullptr;
                continue;
            }
            while (ptr < end && *ptr == ' ') {
                ++ptr;
            }
            Topic &topic = m_topics[number];
            topic.number = number;
            topic.title.assign(ptr, end);
            topic.body.clear();
            current = &topic;
            continue;
        }
        if (!current || line.rfind('#', 0) == 0) {
            continue;
        }
        current->body += line;
        current->body += '\n';
    }
    for (auto &[number, topic] : m_topics) {
        // Removes trailing newlines, including blank lines at a page's end, so each body stops at
        // its last text line.
        while (!topic.body.empty() && (topic.body.back() == '\n')) {
            topic.body.pop_back();
        }
    }
}

const HelpFile::Topic *HelpFile::topic(int number) const
{
    auto it = m_topics.find(number);
    return it == m_topics.end() ? nullptr : &it->second;
}

} // namespace forms
