-- The tables of vt.mdb. Keys are never reused, so a SentSMS ID the gateway knows
-- never names another message. Relations are kept by the program, not declared.
CREATE TABLE Class (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Year TEXT,
  Division TEXT,
  School INTEGER,
  TeacherName TEXT,
  SubstTeacherName TEXT
);

CREATE TABLE Student (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Name TEXT,
  Surname TEXT,
  ClassID INTEGER,
  CountryCode INTEGER,
  AreaCode INTEGER,
  PhoneNum TEXT,
  SendToStudent INTEGER,
  FathersName TEXT,
  FathersSurname TEXT,
  FathersCountryCode INTEGER,
  FathersAreaCode INTEGER,
  FathersPhoneNum TEXT,
  SendToFather INTEGER,
  MothersName TEXT,
  MothersSurname TEXT,
  MothersCountryCode INTEGER,
  MothersAreaCode INTEGER,
  MothersPhoneNum TEXT,
  SendToMother INTEGER,
  WhoseCost INTEGER
);
CREATE INDEX StudentByClass ON Student (ClassID);

CREATE TABLE Country (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Name TEXT,
  CountryCode TEXT
);

CREATE TABLE AreaCodeTable (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Country INTEGER,
  AreaCode TEXT,
  AreaCodeDesc TEXT
);

CREATE TABLE School (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  SchName TEXT,
  Street TEXT,
  HouseNum TEXT,
  ZipCode TEXT,
  City TEXT
);

CREATE TABLE Sporocila (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  ShortDesc TEXT,
  MemoText TEXT
);

CREATE TABLE TestStudent (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Name TEXT,
  Surname TEXT,
  FathersName TEXT,
  FathersSurname TEXT,
  Ucitelj TEXT
);

-- A student stands in the recipient list at most once.
CREATE TABLE ListBoxFeed (
  StudentID INTEGER PRIMARY KEY,
  ListBoxPosition INTEGER
);

CREATE TABLE SentSMS (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  RecepientNumber TEXT,
  SMSText TEXT,
  State INTEGER,
  WhenSent TEXT
);
