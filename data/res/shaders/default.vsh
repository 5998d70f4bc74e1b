// Sprite vertex stage: position through the model-view-projection, colour and UV passed on.
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;

uniform mat4 u_mvp;

varying vec4 v_color;
varying vec2 v_texCoord;

void main()
{
    gl_Position = u_mvp * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
