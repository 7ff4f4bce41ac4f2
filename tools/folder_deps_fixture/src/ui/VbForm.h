/*
 * Lies in a layer folder, so including it adds no edge, but its base still makes derived classes
 * windows.
 */
#pragma once
class VbForm : public QMainWindow {};
