#pragma once

#include "forms/form.h"

#include <map>
#include <stdexcept>
#include <string>

namespace forms {

// A control array: controls that share a name and are told apart by index,
// cmdNum(0) … cmdNum(9). Elements made at design time are added with add();
// elements made at run time with load() copy the look of the lowest element
// and start hidden, and unload() destroys them again.
template<class T> class ControlArray
{
public:
    ControlArray(Form &form, std::string name)
        : m_form(form)
        , m_name(std::move(name))
    { }

    T &add(int index)
    {
        T &control = m_form.add<T>(m_name, index);
        m_elements[index] = &control;
        return control;
    }

    T &load(int index)
    {
        if (exists(index)) {
            return *m_elements.at(index);
        }
        T &control = add(index);
        if (!m_elements.empty() && m_elements.begin()->first != index) {
            control.copyLookFrom(*m_elements.begin()->second);
        }
        control.setVisible(false);
        return control;
    }

    void unload(int index)
    {
        auto it = m_elements.find(index);
        if (it == m_elements.end()) {
            return;
        }
        T *control = it->second;
        m_elements.erase(it);
        m_form.destroyControl(*control);
    }

    bool exists(int index) const { return m_elements.count(index) != 0; }
    T &operator()(int index) const
    {
        auto it = m_elements.find(index);
        if (it == m_elements.end()) {
            throw std::out_of_range("no element " + std::to_string(index) + " in " + m_name);
        }
        return *it->second;
    }
    T &operator[](int index) const { return (*this)(index); }
    int count() const { return static_cast<int>(m_elements.size()); }
    const std::string &name() const { return m_name; }

    auto begin() const { return m_elements.begin(); }
    auto end() const { return m_elements.end(); }

private:
    Form &m_form;
    std::string m_name;
    std::map<int, T *> m_elements;
};

} // namespace forms
