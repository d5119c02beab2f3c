#pragma once

// Opening a part reads its container file once, from the directory to the last
// container: the geometric records first, then every other section by name, then
// the links between the records and their decoding by type.

// The pipeline for the document whose path is stored (setDocumentPaths); the
// state must hold no tables. 0, or -1 when the directory cannot be read or the
// document file cannot be opened again by one of the steps.
int openCatiaFile();

// Two passes over the container table: "CGMGeom" first, then every other
// container in table order. 0, or -1 when the document file cannot be opened
// (inline containers are still handed over, stream containers are skipped).
int readAllContainers();

// While annotation reading is on, hands every "CATDocumentProperty" stream to its
// reader. 0, or -1 when the document file cannot be opened.
int readDocumentProperties();
