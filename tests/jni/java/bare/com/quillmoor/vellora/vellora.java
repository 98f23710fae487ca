package com.quillmoor.vellora;

import com.quillmoor.vellora.engine.VelloraActivity;

/** The main activity of a host without the promotion overlay: none of its methods exist. */
public class vellora extends VelloraActivity {}
