#pragma once

#include <map>
#include <optional>
#include <string>

namespace forms {

// The programs' help file: UTF-8 text in numbered topics. A line
//   @topic 34 問題の画面
// starts topic 34 with its title; the lines up to the next such line are its
// page. Lines before the first topic and lines starting with "#" are
// comments. Topic 0 is the contents page.
class HelpFile
{
public:
    struct Topic
    {
        int number = 0;
        std::string title;
        std::string body;
    };

    // False when the file cannot be read.
    bool load(const std::string &path);
    void parse(const std::string &text);

    const Topic *topic(int number) const;
    const std::map<int, Topic> &topics() const { return m_topics; }

private:
    std::map<int, Topic> m_topics;
};

} // namespace forms
