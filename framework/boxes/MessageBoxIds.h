// Resource ids of the two message boxes. Read by windres as well as the compiler: defines only.
#pragma once

#define IDD_ANSWER_BOX 101
#define IDD_MESSAGE_BOX 102

#define IDI_MESSAGE 201 // red exclamation mark, every message
#define IDI_ASK 202     // red question mark, every question

#define IDC_ANSWER_YES 1
#define IDC_ANSWER_NO 2
#define IDC_MESSAGE_OK 1 // created at run time

// Created at run time in both boxes.
#define IDC_BOX_TEXT 151
#define IDC_BOX_FRAME (-1)
