/*
 * Window class by both name and QDialog base; a.cpp may include it, being in the same folder.
 */
#pragma once
class fA : public QDialog {};
