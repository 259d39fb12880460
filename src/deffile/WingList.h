#pragma once
// The wings read from the Wing blocks of a definition file. The list does not own the wings.

class Wing;

struct WingList {
    int m_nCount;    // wings read so far
    int m_nMaxCount; // capacity
    Wing *p[10];

    WingList() : m_nCount(0), m_nMaxCount(10), p{} {}
};
