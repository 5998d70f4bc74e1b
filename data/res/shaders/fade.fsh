// Soft edges: the sprite fades out towards its left and right borders.
#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_color;
varying vec2 v_texCoord;

uniform sampler2D u_texture;

void main()
{
    vec4 c = v_color * texture2D(u_texture, v_texCoord);
    float edge = smoothstep(0.0, 0.25, v_texCoord.x) * smoothstep(1.0, 0.75, v_texCoord.x);
    gl_FragColor = c * edge;
}
