#pragma once
class IB : public QWidget {};
